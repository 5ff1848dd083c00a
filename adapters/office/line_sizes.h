// Row heights, column widths and fitting them to the cells, read and written through the office's
// own row and column properties. The object model's own members for these measure text on a
// device of the office's window system from the thread that serves the bridge, beside the
// office's own drawing of the shown document: now and then that brought the office down, or
// left its window spinning on its next update with the run waiting for an answer that never
// came. The office's row and column properties do the same work in turn with its window.
#pragma once

#include <string_view>

#include "platform/dispatch.h"

namespace gw::uno {
class UnoObject;
}

namespace gw::adapters::office {

// RowHeight = points of a range's rows.
void setRowHeight(gw::uno::UnoObject& range, std::string_view member, const Variant& value);

// ColumnWidth of a range's columns in the desktop spreadsheet's units: digits of its standard
// font, 7 pixels each, and 5 pixels of padding (platform/column_units.h). 0 hides the columns,
// any other width shows them.
void setColumnWidth(gw::uno::UnoObject& range, std::string_view member, const Variant& value);
// The columns' common ColumnWidth, Null (Empty) where they differ; a hidden column's is 0.
Variant columnWidth(gw::uno::UnoObject& range, std::string_view member);

// AutoFit of a range reached as columns (Columns, EntireColumn) or rows (Rows, EntireRow): each
// column takes the width, each row the height, that fits what its cells show. Any other range
// fails, as in the desktop spreadsheet.
void autoFit(gw::uno::UnoObject& range, std::string_view member);

}  // namespace gw::adapters::office
