/*
 * Keeps a workbook's sheets in order, with the index of the active one, the date system and the
 * observer. It hands the date system and the observer down to each sheet, those added later too.
 * Sheet names are compared through sameMemberName on their UTF-8 forms. Sheets are only ever added
 * here, so the active index stays valid once a sheet exists.
 */
#include "standins/sheet/workbook.h"

#include <algorithm>

#include "platform/automation_error.h"
#include "platform/dispatch.h"
#include "platform/text.h"

namespace gw::sheet {

namespace {

bool sameName(std::u16string_view a, std::u16string_view b) {
  return sameMemberName(utf16ToUtf8(a), utf16ToUtf8(b));
}

}  // namespace

Workbook::Workbook(std::u16string name, Font defaultFont)
    : name_(std::move(name)), defaultFont_(std::move(defaultFont)) {}

std::shared_ptr<Worksheet> Workbook::addSheet(std::u16string name) {
  // The name is checked before anything changes, so a rejected name leaves the workbook as it was.
  if (name.empty() || findSheet(name)) {
    throw AutomationError("A sheet cannot be named '" + utf16ToUtf8(name) +
                          "': the name is empty or already taken");
  }
  sheets_.push_back(std::make_shared<Worksheet>(std::move(name), defaultFont_));
  // A new sheet takes the workbook's current date system and observer, so settings made before it
  // was added still reach it.
  sheets_.back()->setDateSystem(dateSystem_);
  sheets_.back()->setObserver(observer_);
  // The observer hears of the new sheet only after the sheet is fully set up.
  if (observer_) observer_->sheetsChanged();
  return sheets_.back();
}

void Workbook::setDateSystem(DateSystem system) {
  dateSystem_ = system;
  for (const auto& s : sheets_) s->setDateSystem(system);
}

std::shared_ptr<Worksheet> Workbook::sheet(std::size_t index) const {
  if (index >= sheets_.size()) {
    throw AutomationError("Subscript out of range: the workbook has no sheet " +
                          std::to_string(index + 1));
  }
  return sheets_[index];
}

std::shared_ptr<Worksheet> Workbook::findSheet(std::u16string_view name) const {
  for (const auto& s : sheets_)
    if (sameName(s->name(), name)) return s;
  return nullptr;
}

std::shared_ptr<Worksheet> Workbook::activeSheet() const {
  if (sheets_.empty())
    throw AutomationError("The workbook '" + utf16ToUtf8(name_) + "' has no sheets");
  // active_ starts at 0, so until activate is called the first sheet added is the active one.
  return sheets_[active_];
}

void Workbook::activate(const std::shared_ptr<Worksheet>& sheet) {
  // Sheets are matched by pointer, not by name, so a sheet of the same name in another workbook is
  // refused.
  auto it = std::find(sheets_.begin(), sheets_.end(), sheet);
  if (it == sheets_.end()) throw AutomationError("Activate: the sheet belongs to another workbook");
  active_ = static_cast<std::size_t>(it - sheets_.begin());
  if (observer_) observer_->activeSheetChanged();
}

void Workbook::setObserver(WorkbookObserver* observer) {
  observer_ = observer;
  // The observer pointer is copied into each sheet, so replacing it here updates every sheet too.
  for (const auto& s : sheets_) s->setObserver(observer);
}

}  // namespace gw::sheet
