/*
 * Places captured texts into a grid rebuilt from drawn lines and derives a sheet layout that keeps
 * the drawing's proportions. PlaceTextsInGrid looks up a grid cell for the middle of each text's
 * box, or sets the text aside above or below the grid. It groups those outside texts into bands
 * with bandsOf, numbers Row from the lowest sheet row, and scales the grid's drawn spans into
 * points. It empties capture.points. LineTolerance stands apart.
 */
#include "cad2excel/lined_table.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "automation/conversion_error.h"
#include "cad2excel/grid_keys.h"

namespace gw::cad2excel {

namespace {

// The spreadsheet's tallest row, and the smallest size worth giving a row or column.
constexpr double kMaxRowHeight = 409.5;
constexpr double kSmallestSize = 0.75;

// Bands of texts whose boxes overlap vertically, as the grid from texts makes its rows: the
// band of each text counted from the lowest, 0-based; returns the number of bands.
std::int32_t bandsOf(const TACADTexts& texts, const std::vector<std::size_t>& members,
                     std::vector<std::int32_t>& band) {
  std::vector<std::size_t> order = members;
  std::stable_sort(order.begin(), order.end(), [&texts](std::size_t a, std::size_t b) {
    return texts[a].Bottom < texts[b].Bottom;
  });
  std::int32_t current = -1;
  for (std::size_t k = 0; k < order.size(); ++k) {
    // A band starts anew when the previous text in Bottom order does not reach above this text's
    // Bottom; only that previous text is compared. E.g. boxes spanning 0–5, 3–8 and 8–10 give
    // bands 0, 0 and 1. No members give 0 bands.
    if (k == 0 || texts[order[k - 1]].Top <= texts[order[k]].Bottom) ++current;
    band[order[k]] = current;
  }
  return current + 1;
}

double clampedSize(double points, double largest) {
  return std::clamp(points, kSmallestSize, largest);
}

}  // namespace

double LineTolerance(const TACADTexts& texts) {
  std::vector<double> heights;
  for (const TACADTextitem& text : texts)
    if (text.Height > 0.0) heights.push_back(text.Height);
  if (heights.empty()) return 0.0;
  // For an even count the upper of the two middle heights is taken: heights 2, 4, 6, 8 give 6 and
  // a tolerance of 1.5.
  std::nth_element(heights.begin(),
                   heights.begin() + static_cast<std::ptrdiff_t>(heights.size() / 2),
                   heights.end());
  return heights[heights.size() / 2] / 4.0;
}

LinedTable PlaceTextsInGrid(TextCapture& capture, const LineGrid& grid) {
  TACADTexts& texts = capture.texts;
  ComputeGridKeys(texts, capture.points, ReferenceValue(capture.minX),
                  ReferenceValue(capture.minY));

  // Grid row (from the top) and column of each text; above and below the grid apart.
  std::vector<std::int32_t> gridRow(texts.size(), 0);
  std::vector<std::size_t> above;
  std::vector<std::size_t> below;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const TACADPointItem& box = capture.points[i];
    const double x = (box.MinX + box.MaxX) / 2.0;
    const double y = (box.MinY + box.MaxY) / 2.0;
    // rowEdges runs from the top edge (front) down to the bottom edge (back).
    if (y > grid.rowEdges.front()) {
      above.push_back(i);
      texts[i].Col = grid.nearestColumn(box.MinX) + 1;
      continue;
    }
    if (y < grid.rowEdges.back()) {
      below.push_back(i);
      texts[i].Col = grid.nearestColumn(box.MinX) + 1;
      continue;
    }
    // Clamping x into the column span sends a text beside the grid to the end cell of its row.
    const double inside = std::clamp(x, grid.columnEdges.front(), grid.columnEdges.back());
    const std::optional<GridArea> cell = grid.cellAt(inside, y);
    if (!cell) throw automation::ConversionError("表格里有一个文字的位置无法确定");
    // A text in a merged cell takes the merged area's top row.
    gridRow[i] = cell->top;
    texts[i].Col = cell->left + 1;
  }
  capture.points.clear();
  capture.points.shrink_to_fit();

  std::vector<std::int32_t> band(texts.size(), 0);
  const std::int32_t rowsAbove = bandsOf(texts, above, band);
  const std::int32_t rowsBelow = bandsOf(texts, below, band);

  LinedTable table;
  table.size.Columns = grid.columns();
  table.size.Rows = rowsAbove + grid.rows() + rowsBelow;
  // Row from the top of the sheet, then Row as counted from the lowest.
  for (std::size_t i = 0; i < texts.size(); ++i) texts[i].Row = rowsAbove + gridRow[i];
  for (std::size_t i : above) texts[i].Row = rowsAbove - 1 - band[i];
  for (std::size_t i : below) texts[i].Row = rowsAbove + grid.rows() + rowsBelow - 1 - band[i];
  for (TACADTextitem& text : texts) {
    // E.g. 1 band above, 3 grid rows and 2 bands below make 6 rows. A text in grid row 0 is index
    // 1 from the top and gets Row 5, and the lowest band below gets Row 1.
    text.Row = table.size.Rows - text.Row;
    text.RowGap = 1.0;
  }

  const double drawnHeight = grid.rowEdges.front() - grid.rowEdges.back();
  // Points per drawing unit: e.g. 3 grid rows drawn 30 units tall give 1.5, so a row 12 units tall
  // becomes 18 points and a column 20 units wide becomes 30 points.
  const double scale = kPointsPerTableRow * grid.rows() / drawnHeight;
  table.rowHeights.assign(static_cast<std::size_t>(rowsAbove), kPointsPerTableRow);
  for (std::size_t r = 0; r + 1 < grid.rowEdges.size(); ++r)
    table.rowHeights.push_back(
        clampedSize((grid.rowEdges[r] - grid.rowEdges[r + 1]) * scale, kMaxRowHeight));
  table.rowHeights.insert(table.rowHeights.end(), static_cast<std::size_t>(rowsBelow),
                          kPointsPerTableRow);
  // Widths are only floored here; writeSizes turns them into characters and caps them there.
  for (std::size_t c = 0; c + 1 < grid.columnEdges.size(); ++c)
    table.columnWidths.push_back(
        std::max((grid.columnEdges[c + 1] - grid.columnEdges[c]) * scale, kSmallestSize));

  for (const GridArea& cell : grid.cells) {
    if (cell.isSingleCell()) continue;
    // Merged areas move down by the rows above the grid, and their column offsets stay as they
    // are.
    table.merged.push_back(
        GridArea{cell.top + rowsAbove, cell.left, cell.bottom + rowsAbove, cell.right});
  }
  return table;
}

}  // namespace gw::cad2excel
