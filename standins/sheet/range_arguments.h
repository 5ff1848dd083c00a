// Reading the arguments that name cells, rows and columns: Range("B3:D5"), Range(r1, r2),
// Cells(7, 2), Cells(7, "B"), Rows("7:7"), Rows(7), Columns("B"), Columns(2).
#pragma once

#include <vector>

#include "platform/automation_object.h"
#include "standins/sheet/area_list.h"
#include "standins/sheet/cell_address.h"
#include "standins/sheet/sheet_context.h"

namespace gw::sheet {

// Range(Cell1 [, Cell2]) where each is an address or a Range object of the same sheet. With
// two, the result is the rectangle spanning both first areas.
AreaList areasFromRangeArgs(const CallArgs& args, const SheetContext& context);

// A row number, checked against the sheet.
std::int32_t rowFromArg(const Variant& value, std::string_view what);
// A column number or the column's letters, checked against the sheet.
std::int32_t columnFromArg(const Variant& value, std::string_view what);

// Whole rows from a number or text ("7:7", "3:5", "7"); whole columns from a number or text
// ("B:B", "B:D", "B").
Area rowsFromArg(const Variant& value);
Area columnsFromArg(const Variant& value);

}  // namespace gw::sheet
