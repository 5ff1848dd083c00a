// AutoFit: column widths and row heights that fit the displayed texts of some cells, by the
// measurement model of text_metrics.h.
#pragma once

#include "standins/sheet/worksheet.h"

namespace gw::sheet {

// Each column of the area takes the width of its widest displayed text among the area's
// cells: file width w = trunc((text_px + 5) / 7 · 256) / 256, at most 255 characters, then
// in points by the column-width conversion. Merged cells are left out; a column without text
// in the area keeps its width.
void autoFitColumns(Worksheet& sheet, const Area& area);

// Each row of the area takes the height of its tallest cell among the area's cells: the line
// height of the largest font size in the cell's text, times the number of lines when the
// cell wraps text (lines end at "\n"), at most 409.5 pt. Merged cells are left out; a row
// without text takes the default height. The rows' heights stop being custom.
void autoFitRows(Worksheet& sheet, const Area& area);

}  // namespace gw::sheet
