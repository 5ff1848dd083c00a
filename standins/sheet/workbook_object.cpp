/*
 * Serves the Workbook automation object through a member table built once. Each entry reads the
 * workbook it wraps or asks the application for the objects it hands out: the application object,
 * and the worksheet objects for ActiveSheet, Worksheets and Sheets. Save and SaveAs go through
 * saveThrough with the workbook's weakly held storage.
 */
#include "standins/sheet/workbook_object.h"

#include "platform/automation_error.h"
#include "standins/sheet/application.h"

namespace gw::sheet {

namespace {
constexpr std::string_view kNoFile = "The workbook has no file to be saved to";
}

WorkbookObject::WorkbookObject(std::shared_ptr<Application> app, std::shared_ptr<Workbook> book)
    : AutoObject(BorrowedHooks{app->hooks()}), app_(std::move(app)), book_(std::move(book)) {}

std::shared_ptr<WorkbookObject> WorkbookObject::create(std::shared_ptr<Application> app,
                                                       std::shared_ptr<Workbook> book) {
  return sharePooled(new WorkbookObject(std::move(app), std::move(book)));
}

const MemberTable<WorkbookObject>& WorkbookObject::members() {
  // The table is built on first use and shared by every WorkbookObject.
  static const MemberTable<WorkbookObject> table = [] {
    MemberTable<WorkbookObject> t;
    t.prop("Application", [](WorkbookObject& w, const CallArgs&) { return w.app_->asVariant(); });
    t.prop("Name", [](WorkbookObject& w, const CallArgs&) { return Variant(w.book_->name()); });
    t.prop("ActiveSheet", [](WorkbookObject& w, const CallArgs&) {
      // The application builds the worksheet object, which lets its objects share one context per
      // sheet.
      return w.app_->worksheetObject(w.book_, w.book_->activeSheet());
    });
    t.method("Save", [](WorkbookObject& w, const CallArgs&) {
      saveThrough(w.book_->storage(), kNoFile, [](DocumentStorage& s) { s.save(); });
      return Variant();
    });
    // The workbook is written as XLSX whatever file format is asked for.
    t.method("SaveAs", [](WorkbookObject& w, const CallArgs& a) {
      std::u16string path = a.required(0, "Filename").toString();
      // An empty file name is refused before the storage is reached.
      if (path.empty()) throw AutomationError("SaveAs needs a file name");
      saveThrough(w.book_->storage(), kNoFile, [&](DocumentStorage& s) { s.saveAs(path); });
      return Variant();
    });
    // Worksheets and Sheets are one lookup, since a workbook here holds worksheets only.
    auto bySheet = [](WorkbookObject& w, const CallArgs& a) { return w.sheetByIndexOrName(a); };
    t.prop("Worksheets", bySheet);
    t.prop("Sheets", bySheet);
    return t;
  }();
  return table;
}

// Worksheets(1) or Worksheets("Sheet1"); the collection itself is not served.
Variant WorkbookObject::sheetByIndexOrName(const CallArgs& args) {
  const Variant& which = args.required(0, "Index");
  std::shared_ptr<Worksheet> sheet;
  // A String argument selects by name (in any case); any other argument is converted to a 1-based
  // position.
  if (which.type() == VarType::String) {
    sheet = book_->findSheet(which.toString());
    if (!sheet)
      throw AutomationError("Subscript out of range: no sheet named '" + which.toUtf8() + "'");
  } else {
    std::int32_t index = which.toInt32();
    // Positions below 1 are refused here, because index - 1 would wrap around as a size_t.
    // Positions past the end are refused by Workbook::sheet.
    if (index < 1) throw AutomationError("Subscript out of range: sheet " + std::to_string(index));
    sheet = book_->sheet(static_cast<std::size_t>(index - 1));
  }
  return app_->worksheetObject(book_, sheet);
}

}  // namespace gw::sheet
