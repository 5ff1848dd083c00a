// The texts placed into the cells of a grid drawn by lines, and the sizes of the sheet's rows
// and columns that keep the drawing's proportions.
#pragma once

#include <vector>

#include "cad2excel/grid_lines.h"
#include "cad2excel/grid_reconstruction.h"
#include "cad2excel/text_records.h"

namespace gw::cad2excel {

// Height in points of one row of the sheet; the drawn table gets this height per grid row.
inline constexpr double kPointsPerTableRow = 15.0;

// The sheet layout of a table read from its lines.
struct LinedTable {
  TableSize size;
  std::vector<double> rowHeights;    // points, one per sheet row from the top
  std::vector<double> columnWidths;  // points, one per column from the left
  std::vector<GridArea> merged;      // merged cells, offsets from the table's top-left cell
};

// Puts every text into the cell whose box holds the middle of the text's box (Row 1 is the
// lowest sheet row, Col 1 the leftmost, as for the grid from texts). Texts above or below the
// grid get rows of their own there, one row per band of texts whose boxes overlap vertically,
// in the column whose span holds their left edge; a text beside the grid goes into the nearest
// cell of its row. The grid keys are computed from the boxes, which are then released. The
// grid's height becomes kPointsPerTableRow per grid row and its widths scale alike; the rows
// of texts outside the grid are kPointsPerTableRow high.
LinedTable PlaceTextsInGrid(TextCapture& capture, const LineGrid& grid);

// The tolerance for lines that nearly meet: a quarter of the texts' middle height.
double LineTolerance(const TACADTexts& texts);

}  // namespace gw::cad2excel
