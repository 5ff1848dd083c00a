/*
 * Turns automation arguments into sheet areas, row numbers and column numbers. Text goes through
 * the address parsers, and a Range object is taken only when it belongs to the context's sheet.
 * Numbers are checked against the sheet's limits, and Rows and Columns build whole-row or
 * whole-column areas from either a number or text.
 */
#include "standins/sheet/range_arguments.h"

#include "platform/automation_error.h"
#include "standins/sheet/range_object.h"

namespace gw::sheet {

namespace {

// A string is parsed as an address; any other value must be a RangeObject on the same sheet, or
// AutomationError is raised.
AreaList areasOf(const Variant& value, const SheetContext& context) {
  if (value.type() == VarType::String) return parseRangeAddress(value.toString());
  auto range = std::dynamic_pointer_cast<RangeObject>(value.toObject());
  if (!range) throw AutomationError("Method 'Range' failed: " + value.describe() + " is no Range");
  if (range->context().sheet() != context.sheet())
    throw AutomationError("Method 'Range' failed: the Range belongs to another sheet");
  return range->areas();
}

}  // namespace

AreaList areasFromRangeArgs(const CallArgs& args, const SheetContext& context) {
  AreaList first = areasOf(args.required(0, "Cell1"), context);
  const Variant* second = args.find(1, "Cell2");
  if (!second) return first;
  AreaList other = areasOf(*second, context);
  // Only the first area of each argument counts: Range("A1:B2,D4", "C3") unites A1:B2 with C3 and
  // gives A1:C3.
  return {first.front().unite(other.front())};
}

std::int32_t rowFromArg(const Variant& value, std::string_view what) {
  std::int32_t row = value.toInt32();
  // Column 1 is passed so that the check falls on the row alone.
  checkCell(row, 1, what);
  return row;
}

std::int32_t columnFromArg(const Variant& value, std::string_view what) {
  if (value.type() == VarType::String) {
    std::string text = value.toUtf8();
    Area area = parseColumns(text);
    // "B:D" parses to left 2 and right 4 and is refused; "B" or "B:B" gives one column.
    if (area.left != area.right)
      throw AutomationError(std::string(what) + ": '" + text + "' is not one column");
    return area.left;
  }
  std::int32_t column = value.toInt32();
  // Row 1 is passed so that the check falls on the column alone.
  checkCell(1, column, what);
  return column;
}

Area rowsFromArg(const Variant& value) {
  if (value.type() == VarType::String) return parseRows(value.toUtf8());
  std::int32_t row = rowFromArg(value, "Rows");
  return Area::wholeRows(row, row);
}

Area columnsFromArg(const Variant& value) {
  if (value.type() == VarType::String) return parseColumns(value.toUtf8());
  std::int32_t column = columnFromArg(value, "Columns");
  return Area::wholeColumns(column, column);
}

}  // namespace gw::sheet
