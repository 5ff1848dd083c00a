/*
 * Gives in-memory option controls the restore behaviour the options file relies on: each starts
 * from its design's text, check state, items and initial index, and its setters keep text,
 * selection and items consistent by kind. PlainControlSet holds one per design in table order.
 */
#include "codecs/options_file/plain_controls.h"

#include <algorithm>
#include <stdexcept>

namespace gw::options_file {

PlainControl::PlainControl(const ControlDesign& design)
    : design_(&design),
      text_(design.text),
      checked_(design.checked),
      items_(design.items.begin(), design.items.end()),
      itemIndex_(design.itemIndexAtCreation()) {}

std::string PlainControl::text() const {
  if (design_->kind == ControlKind::DropDownList) {
    // A drop-down list has no text of its own: it reports the selected entry, or an empty string
    // while itemIndex_ is -1.
    return itemIndex_ >= 0 ? items_[static_cast<std::size_t>(itemIndex_)] : std::string();
  }
  return text_;
}

void PlainControl::setText(std::string_view text) {
  switch (design_->kind) {
    case ControlKind::DropDownList: {
      auto it = std::find(items_.begin(), items_.end(), text);
      // The first equal entry wins: with items {"a", "b", "a"}, setText("a") selects 0, and a text
      // not in the list selects none.
      itemIndex_ = it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
      break;
    }
    case ControlKind::EditableCombo:
      text_ = text;
      itemIndex_ = -1;  // a typed value selects no entry
      break;
    default:
      text_ = text;
  }
}

void PlainControl::setChecked(bool checked) {
  if (checked == checked_) return;
  checked_ = checked;
  if (onClick) onClick(*this);
}

void PlainControl::setItems(const std::vector<std::string>& items) {
  items_ = items;
  // Only the radio group keeps its index, and only while it still names an entry: index 3 survives
  // a new list of 5 but becomes -1 with a list of 3.
  if (design_->kind != ControlKind::RadioGroup || itemIndex_ >= static_cast<int>(items_.size())) {
    itemIndex_ = -1;
  }
}

void PlainControl::setItemIndex(int index) {
  // An index outside the list, e.g. 5 among 3 entries, becomes -1; an editable combo box then
  // copies a selected entry into its text, while -1 leaves the text as it was.
  itemIndex_ = index >= 0 && index < static_cast<int>(items_.size()) ? index : -1;
  if (design_->kind == ControlKind::EditableCombo && itemIndex_ >= 0) {
    text_ = items_[static_cast<std::size_t>(itemIndex_)];
  }
}

PlainControlSet::PlainControlSet() {
  for (const ControlDesign& design : automation::optionControls()) controls_.emplace_back(design);
}

PlainControl& PlainControlSet::operator[](std::string_view name) {
  for (PlainControl& control : controls_) {
    // An exact, case-sensitive match, unlike designNamed.
    if (control.design().name == name) return control;
  }
  throw std::out_of_range("no option control " + std::string(name));
}

const PlainControl& PlainControlSet::operator[](std::string_view name) const {
  return const_cast<PlainControlSet&>(*this)[name];
}

std::vector<std::pair<std::string, std::string>> optionSettings(const OptionControlSet& controls) {
  std::vector<std::pair<std::string, std::string>> settings;
  for (std::size_t i = 0; i < controls.count(); ++i) {
    const OptionControl& control = controls.at(i);
    switch (designNamed(control.name()).kind) {
      case ControlKind::Edit:
      case ControlKind::EditableCombo:
        settings.emplace_back(control.name(), control.text());
        break;
      case ControlKind::CheckBox:
        settings.emplace_back(control.name(), control.checked() ? "1" : "0");
        break;
      case ControlKind::RadioGroup:
      case ControlKind::DropDownList:
        if (control.itemIndex() >= 0) {
          settings.emplace_back(control.name(), std::to_string(control.itemIndex()));
        }
        break;
    }
  }
  return settings;
}

}  // namespace gw::options_file
