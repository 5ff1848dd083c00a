/*
 * Holds the open workbooks and the active one, and answers the application-level members from a
 * table made once. Getters that need a workbook go through requireActiveWorkbook, which raises
 * with the member's name when none is active. The sheet objects they return are built from a
 * SheetContext of application, book and sheet; for a worksheet, a context held in recentContext_
 * is reused when there is one.
 */
#include "standins/sheet/application.h"

#include <algorithm>

#include "platform/automation_error.h"
#include "standins/sheet/range_object.h"
#include "standins/sheet/workbook_object.h"
#include "standins/sheet/worksheet_object.h"

namespace gw::sheet {

std::shared_ptr<Application> Application::create(std::shared_ptr<CallHooks> hooks) {
  return sharePooled(new Application(std::move(hooks)));
}

const MemberTable<Application>& Application::members() {
  static const MemberTable<Application> table = [] {
    MemberTable<Application> t;
    t.prop("Application", [](Application& a, const CallArgs&) { return a.self(); });
    t.prop("Selection", [](Application& a, const CallArgs&) { return a.selection(); });
    t.prop("ActiveWorkbook", [](Application& a, const CallArgs&) {
      // Makes a new WorkbookObject on each read, wrapping the active book.
      return Variant(ObjectRef(
          WorkbookObject::create(a.shared_from_this(), a.requireActiveWorkbook("ActiveWorkbook"))));
    });
    t.prop("ActiveSheet", [](Application& a, const CallArgs&) {
      auto book = a.requireActiveWorkbook("ActiveSheet");
      return a.worksheetObject(book, book->activeSheet());
    });
    t.prop("Name", [](Application& a, const CallArgs&) { return Variant(a.name_); });
    t.prop(
        "Visible", [](Application& a, const CallArgs&) { return Variant(a.visible_); },
        [](Application& a, const CallArgs&, const Variant& v) { a.visible_ = v.toBool(); });
    return t;
  }();
  return table;
}

// The newly added workbook becomes the active one.
std::shared_ptr<Workbook> Application::addWorkbook(std::u16string name, Font defaultFont) {
  workbooks_.push_back(std::make_shared<Workbook>(std::move(name), std::move(defaultFont)));
  active_ = workbooks_.back();
  return active_;
}

void Application::activate(const std::shared_ptr<Workbook>& book) {
  // Looks the workbook up by pointer; one that addWorkbook did not add raises and leaves the
  // active workbook unchanged.
  if (std::find(workbooks_.begin(), workbooks_.end(), book) == workbooks_.end())
    throw AutomationError("Activate: the workbook is not open in this application");
  active_ = book;
}

RunningObjectTable::Cookie Application::registerAs(std::string_view progId,
                                                   RunningObjectTable& table) {
  // shared_from_this needs this object to be owned by a shared_ptr already, such as the one create
  // returns.
  return table.registerObject(progId, shared_from_this());
}

std::shared_ptr<Workbook> Application::requireActiveWorkbook(std::string_view member) const {
  // For example, reading Selection with no workbook open raises "Selection: no workbook is open".
  if (!active_) throw AutomationError(std::string(member) + ": no workbook is open");
  return active_;
}

Variant Application::selection() {
  auto book = requireActiveWorkbook("Selection");
  auto sheet = book->activeSheet();
  SheetContext context{shared_from_this(), book, sheet};
  const std::vector<Area>& selected = sheet->selection().areas;
  return Variant(
      ObjectRef(RangeObject::create(context, AreaList(selected.begin(), selected.end()))));
}

Variant Application::worksheetObject(const std::shared_ptr<Workbook>& book,
                                     const std::shared_ptr<Worksheet>& sheet) {
  // Reuses a remembered context for the same book and sheet; otherwise makes a new one and
  // remembers it. Either way, the WorksheetObject returned is new.
  if (std::optional<SheetContext> recent = recentContext_.find(book, sheet))
    return Variant(ObjectRef(WorksheetObject::create(*recent)));
  SheetContext context(shared_from_this(), book, sheet);
  recentContext_.remember(context);
  return Variant(ObjectRef(WorksheetObject::create(context)));
}

}  // namespace gw::sheet
