/*
 * Exposes a sheet to automation callers as a Worksheet object, with a static member table mapping
 * property and method names to lambdas that read or change the sheet in the object's SheetContext.
 * Members that return ranges turn their arguments into an AreaList and wrap it in a new
 * RangeObject through rangeOf. Rows and Columns also set the range's view, so the range acts as
 * whole lines. Cells is also a setter: it checks the value before it writes any cell, so a bad
 * value leaves the sheet untouched.
 */
#include "standins/sheet/worksheet_object.h"

#include "platform/automation_error.h"
#include "platform/text.h"
#include "standins/sheet/application.h"
#include "standins/sheet/range_arguments.h"
#include "standins/sheet/range_object.h"
#include "standins/sheet/value_input.h"
#include "standins/sheet/workbook_object.h"

namespace gw::sheet {

namespace {

// Each call builds a new RangeObject over the given areas; Cells is the view unless Rows or
// Columns asks otherwise.
Variant rangeOf(const SheetContext& context, AreaList areas, RangeView view = RangeView::Cells) {
  return Variant(ObjectRef(RangeObject::create(context, std::move(areas), view)));
}

// Cells(row, column), Cells(index) counted row by row, or Cells for the whole sheet.
AreaList cellsOf(const CallArgs& args) {
  // Each argument may come by position or by name; a missing one is null.
  const Variant* row = args.find(0, "RowIndex");
  const Variant* column = args.find(1, "ColumnIndex");
  // With no arguments the result is the whole sheet, expressed as every row from 1 to kMaxRows.
  if (!row && !column) return {Area::wholeRows(1, kMaxRows)};
  if (row && column) {
    return {Area::of({rowFromArg(*row, "Cells"), columnFromArg(*column, "Cells")})};
  }
  // Only the column argument was given, which has no single-index meaning.
  if (!row) throw AutomationError("Cells: a column needs a row");
  // Widened to 64 bits so that the index arithmetic below cannot overflow.
  std::int64_t index = row->toInt32();
  if (index < 1) throw AutomationError("Cells(" + std::to_string(index) + "): no such cell");
  // Counting runs across each row before moving down: for index kMaxColumns + 2, r = 2 and c = 2,
  // giving B2; index 1 is A1.
  std::int64_t r = (index - 1) / kMaxColumns + 1;
  std::int64_t c = (index - 1) % kMaxColumns + 1;
  // Rejects a row past the last row, which an index beyond kMaxRows * kMaxColumns would produce.
  checkCell(static_cast<std::int32_t>(r), static_cast<std::int32_t>(c), "Cells");
  return {Area::of({static_cast<std::int32_t>(r), static_cast<std::int32_t>(c)})};
}

}  // namespace

WorksheetObject::WorksheetObject(const SheetContext& context)
    : AutoObject(BorrowedHooks{context.app()->hooks()}), context_(context) {}

const MemberTable<WorksheetObject>& WorksheetObject::members() {
  // Built once, on the first call; later calls share the same table.
  static const MemberTable<WorksheetObject> table = [] {
    using W = WorksheetObject;
    MemberTable<W> t;
    t.prop("Application", [](W& w, const CallArgs&) { return w.context_.app()->asVariant(); });
    t.prop("Parent", [](W& w, const CallArgs&) {
      // Each read makes a new WorkbookObject for the sheet's book.
      return Variant(ObjectRef(WorkbookObject::create(w.context_.app(), w.context_.book())));
    });
    t.prop(
        "Name", [](W& w, const CallArgs&) { return Variant(w.context_.sheet()->name()); },
        [](W& w, const CallArgs&, const Variant& v) {
          std::u16string name = v.toString();
          auto other = w.context_.book()->findSheet(name);
          // Renaming a sheet to its current name is allowed, because the sheet found under that
          // name is this same sheet.
          if (name.empty() || (other && other != w.context_.sheet()))
            throw AutomationError("Cannot rename a sheet to '" + utf16ToUtf8(name) +
                                  "': the name is empty or already taken");
          w.context_.sheet()->setName(std::move(name));
        });
    t.prop("Range", [](W& w, const CallArgs& a) {
      return rangeOf(w.context_, areasFromRangeArgs(a, w.context_));
    });
    t.prop(
        "Cells", [](W& w, const CallArgs& a) { return rangeOf(w.context_, cellsOf(a)); },
        [](W& w, const CallArgs& a, const Variant& v) {
          AreaList areas = cellsOf(a);
          valueFromVariant(v);  // raises for what no cell holds, before any cell changes
          // cellsOf yields exactly one area, so front() is that area; each cell converts the value
          // through its own number format.
          w.context_.sheet()->update(areas.front(), [&](CellRef ref, Cell& c) {
            w.context_.sheet()->setValue(ref, valueForCell(v, c.format.numberFormat));
          });
        });
    t.prop("UsedRange", [](W& w, const CallArgs&) {
      return rangeOf(w.context_, {w.context_.sheet()->usedArea()});
    });
    t.prop("Rows", [](W& w, const CallArgs& a) {
      const Variant* index = a.find(0, "Index");
      // Without an index, every row of the sheet.
      Area area = index ? rowsFromArg(*index) : Area::wholeRows(1, kMaxRows);
      return rangeOf(w.context_, {area}, RangeView::Rows);
    });
    t.prop("Columns", [](W& w, const CallArgs& a) {
      const Variant* index = a.find(0, "Index");
      Area area = index ? columnsFromArg(*index) : Area::wholeColumns(1, kMaxColumns);
      return rangeOf(w.context_, {area}, RangeView::Columns);
    });
    t.method("Activate", [](W& w, const CallArgs&) {
      w.context_.app()->activate(w.context_.book());
      // The workbook is activated in the application first, then the sheet within that workbook;
      // the method returns an empty Variant.
      w.context_.book()->activate(w.context_.sheet());
      return Variant();
    });
    return t;
  }();
  return table;
}

}  // namespace gw::sheet
