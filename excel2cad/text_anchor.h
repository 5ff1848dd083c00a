// Where and how a cell's text is placed in its rectangle.
#pragma once

#include <cstdint>
#include <string_view>

#include "excel2cad/excel_records.h"
#include "excel2cad/table_layout.h"

namespace gw::excel2cad {

// The MTEXT placement of one cell text. AttachmentPoint uses the CAD numbering 1 (top left)
// to 9 (bottom right), row by row.
struct TTextAnchor {
  double x = 0.0;
  double y = 0.0;
  double BoxWidth = 0.0;  // 0 for a text on one line, which MTEXT does not wrap
  std::int32_t AttachmentPoint = 1;
  double Height = 0.0;
  bool OneLine = false;  // the insertion point's x is set again with its y
  bool operator==(const TTextAnchor&) const = default;
};

// The attachment point of horizontal index h (0 left, 1 centre, 2 right) and vertical index v
// (0 top, 1 middle, 2 bottom).
std::int32_t AttachmentPointOf(int h, int v);

// Places a cell's text by its alignment. The insets (a quarter of m at the sides, half of m at
// top and bottom, 0.8 m off the box width, m = WidthFactor × BaseTextHeight) use the base text
// height. A wrapping text gets the cell's box, and in a CAD version without "14" it is placed
// from the left inset (the CAD program moves it in its box by the attachment point). A text
// that does not wrap stands on one line at its side of the cell, box width 0. `fontRatio` is
// FontRatio's result for the cell.
TTextAnchor TextAnchor(const TTableLayout& layout, const TExcelCellItem& cell,
                       const TCellRect& rect, std::string_view cadVersion, double fontRatio);

}  // namespace gw::excel2cad
