// What the grid shows of a sheet in one view, without Qt: the cells whose text is drawn, each
// with the rectangle of its cell or merged area and the wider one its text may spread over,
// the light grid lines (none inside merged areas or under spread text), the border lines with
// their styles, and diagonal lines. Only the rows and columns in view are visited (and, per
// row, the nearest cell with a value on either side, whose text may spread into view), so a
// frame costs the same on a sheet of a million cells as on a small one.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "programs/sheet/core/cell_look.h"
#include "programs/sheet/core/grid_axis.h"
#include "standins/sheet/worksheet.h"

namespace gw::programs::sheet {

// Pixels of the view, from the top-left corner of its first cell; right and bottom exclusive.
struct PxRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool operator==(const PxRect&) const = default;
};

struct CellBox {
  gw::sheet::Area span;  // the cell, or the merged area it is the top-left cell of
  PxRect rect;           // the whole span
  PxRect textRect;       // where its text may stand: the rect, widened over empty neighbours
  TextPlacement placement;
};

// A horizontal line at y = at from x = from to x = to, or a vertical one at x = at.
struct GridSegment {
  bool horizontal = true;
  int at = 0, from = 0, to = 0;
  bool operator==(const GridSegment&) const = default;
};

struct BorderSegment {
  GridSegment line;
  gw::sheet::Border border;
};

struct DiagonalLine {
  PxRect rect;
  bool down = true;  // from the top-left corner to the bottom-right one
  gw::sheet::Border border;
};

struct SheetFrame {
  std::int32_t firstColumn = 1, lastColumn = 0, firstRow = 1, lastRow = 0;
  // The left (top) pixel of each column (row) in view, and the right (bottom) of the last.
  std::vector<int> columnEdges, rowEdges;
  std::vector<CellBox> boxes;
  std::vector<GridSegment> gridlines;
  std::vector<BorderSegment> borders;
  std::vector<DiagonalLine> diagonals;

  int columnLeft(std::int32_t column) const { return columnEdges[column - firstColumn]; }
  int rowTop(std::int32_t row) const { return rowEdges[row - firstRow]; }
  // The box of the text of the cell, or of the merged area holding it; nullptr when none.
  const CellBox* boxAt(gw::sheet::CellRef cell) const;
};

// Pixels a cell's displayed text needs on one line, in its fonts at the view's zoom.
using TextWidth = std::function<int(const gw::sheet::Cell& cell, gw::sheet::CellRef ref)>;

// Space kept between a cell's text and its left and right edges.
inline constexpr int kTextPaddingPx = 2;

// The frame of a view `widthPx` × `heightPx` whose top-left cell is `topLeft`.
SheetFrame buildFrame(const gw::sheet::Worksheet& sheet, const GridAxis& columns,
                      const GridAxis& rows, gw::sheet::CellRef topLeft, int widthPx, int heightPx,
                      const TextWidth& measure);

}  // namespace gw::programs::sheet
