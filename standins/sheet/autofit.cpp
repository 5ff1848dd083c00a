/*
 * Sizes columns and rows to fit the displayed text of an area's cells. Both entry points walk the
 * area through forEachFittingCell, which skips merged cells and cells that show nothing and hands
 * over each cell's text pieces with their fonts. Each keeps the largest width per column or height
 * per row in an ordered map and writes those maxima back once the walk ends, so a column or row
 * with no fitting cell gets no entry.
 */
#include "standins/sheet/autofit.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/column_units.h"
#include "standins/sheet/number_display.h"
#include "standins/sheet/text_metrics.h"

namespace gw::sheet {

namespace {

// The cell's displayed text in its fonts: a text's own runs, anything else in the cell font.
std::vector<RichTextPiece> displayedPieces(const Cell& cell, DateSystem system) {
  // A text value keeps its own font runs; any other value is formatted by the cell's number format
  // and the sheet's date system, all in the cell font.
  if (cell.text()) return richTextOf(cell);
  std::u16string shown = displayText(cell.value, cell.format.numberFormat, system);
  // A cell whose value shows as nothing yields no pieces, so the caller skips it.
  if (shown.empty()) return {};
  return {RichTextPiece{std::move(shown), cell.format.font}};
}

// Calls `use` for each stored cell of the area that shows text and is not merged.
template <class Use>
void forEachFittingCell(const Worksheet& sheet, const Area& area, const Use& use) {
  sheet.visit(area, [&](const Cell& cell, const CellRef* position) {
    // Cells without a position or inside a merged area are left out.
    if (!position || sheet.mergedAreaAt(*position)) return;
    std::vector<RichTextPiece> pieces = displayedPieces(cell, sheet.dateSystem());
    if (!pieces.empty()) use(*position, cell, pieces);
  });
}

int lineCount(const Cell& cell, const std::vector<RichTextPiece>& pieces) {
  // A cell that does not wrap counts as one line even when its text holds "\n".
  if (!cell.format.wrapText) return 1;
  int lines = 1;
  for (const RichTextPiece& piece : pieces)
    lines += static_cast<int>(std::count(piece.text.begin(), piece.text.end(), u'\n'));
  return lines;
}

}  // namespace

void autoFitColumns(Worksheet& sheet, const Area& area) {
  std::map<std::int32_t, int> widest;
  forEachFittingCell(sheet, area,
                     [&](CellRef ref, const Cell&, const std::vector<RichTextPiece>& pieces) {
                       int& px = widest[ref.column];
                       px = std::max(px, textWidthPx(pieces));
                     });
  double widestPoints = pointsFromCharacters(kMaxColumnWidthCharacters);
  for (const auto& [column, px] : widest) {
    // The padded pixel width is turned into characters of the widest digit and truncated to 1/256.
    // For example, 30 px gives (30 + 5) / 7 · 256 = 1280, so 5.0; 31 px gives 1316.57, truncated
    // to 1316 / 256 = 5.140625.
    double fileWidth =
        std::trunc((px + kColumnPaddingPx) / double(kMaxDigitWidthPx) * 256.0) / 256.0;
    sheet.setColumnWidth(column, std::min(pointsFromFileWidth(fileWidth), widestPoints));
  }
}

void autoFitRows(Worksheet& sheet, const Area& area) {
  std::map<std::int32_t, double> tallest;
  forEachFittingCell(sheet, area,
                     [&](CellRef ref, const Cell& cell, const std::vector<RichTextPiece>& pieces) {
                       double size = 0;
                       for (const RichTextPiece& piece : pieces)
                         size = std::max(size, piece.font.size);
                       double height = lineHeightPoints(size) * lineCount(cell, pieces);
                       double& row = tallest[ref.row];
                       row = std::max(row, height);
                     });
  // Every row of the area is reset first, so rows with no text go back to the default height; the
  // rows measured are then set as not custom.
  sheet.resetRowHeights(area.top, area.bottom);
  for (const auto& [row, height] : tallest)
    sheet.setRowHeight(row, std::min(height, kMaxRowHeightPoints), false);
}

}  // namespace gw::sheet
