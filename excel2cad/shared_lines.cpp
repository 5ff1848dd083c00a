/*
 * Decides which of two lines wins a shared edge. For each column, and for the current row, it
 * keeps the last shown cell's bottom and right lines, so each later cell's top and left can be
 * compared with them. ReadShownEnd scans back from the selection's end to find the last row and
 * column with a size above 0.
 */
#include "excel2cad/shared_lines.h"

#include <algorithm>

#include "automation/a1_address.h"
#include "platform/automation.h"

namespace gw::excel2cad {

namespace {

// The greater, the heavier: a line over none, then by weight, then a colour over automatic.
bool heavier(const TCellBorder& a, const TCellBorder& b) {
  // A drawn line beats none. Two undrawn lines tie (false).
  if (a.isDrawn() != b.isDrawn()) return a.isDrawn();
  if (!a.isDrawn()) return false;
  if (a.WeightClass != b.WeightClass) return a.WeightClass > b.WeightClass;
  // At the same weight, only a set colour over automatic is heavier, so two set colours tie.
  return a.Colour != acByLayer && b.Colour == acByLayer;
}

double cellSize(const Variant& excelApplication, std::int32_t column, std::int32_t row,
                const char* member) {
  return excelApplication.get("ActiveSheet")
      .get("Range", {Arg(automation::CellAddress(column, row))})
      .get(member)
      .toDouble();
}

}  // namespace

TCellBorder HeavierBorder(const TCellBorder& own, const TCellBorder& neighbour) {
  // The neighbour must be strictly heavier to win, so a tie keeps the cell's own line.
  return heavier(neighbour, own) ? neighbour : own;
}

TSharedLines::TSharedLines(const TExcelRangeInfo& info)
    : firstColumn_(info.FirstColumn),
      above_(static_cast<std::size_t>(std::max(info.ColumnCount, 0))),
      aboveRow_(above_.size(), info.FirstRow - 1),
      leftColumn_(info.FirstColumn - 1) {}

const TCellBorder& TSharedLines::above(std::int32_t column) const {
  return above_.at(slot(column));
}

std::int32_t TSharedLines::aboveRow(std::int32_t column) const {
  return aboveRow_.at(slot(column));
}

void TSharedLines::forgetAbove(std::int32_t column) {
  above_.at(slot(column)) = TCellBorder{};
}

void TSharedLines::remember(const TExcelCellItem& cell, std::int32_t row, std::int32_t column) {
  const std::size_t first = slot(column);
  // A span below 1 counts as 1, and the span is cut at the selection's right edge. For example, a
  // span of 3 starting in the second-to-last column fills two slots.
  const std::size_t last =
      std::min(above_.size(), first + static_cast<std::size_t>(std::max(cell.ColumnSpan, 1)));
  for (std::size_t k = first; k < last; ++k) {
    above_[k] = cell.border(xlEdgeBottom);
    aboveRow_[k] = row;
  }
  left_ = cell.ColumnSpan > 1 ? TCellBorder{} : cell.border(xlEdgeRight);
  // This is the area's last column: for example, column 4 spanning 3 gives 6.
  leftColumn_ = column + std::max(cell.ColumnSpan, 1) - 1;
}

TShownEnd ReadShownEnd(const Variant& excelApplication, const TExcelRangeInfo& info) {
  TShownEnd end{info.FirstRow, info.FirstColumn};
  for (std::int32_t row = info.LastRow(); row >= info.FirstRow; --row) {
    // Only the first column's heights and the first row's widths are read, one range per step. A
    // size of 0 means the row or column is hidden.
    if (cellSize(excelApplication, info.FirstColumn, row, "Height") > 0.0) {
      end.LastRow = row;
      break;
    }
  }
  for (std::int32_t column = info.LastColumn(); column >= info.FirstColumn; --column) {
    if (cellSize(excelApplication, column, info.FirstRow, "Width") > 0.0) {
      end.LastColumn = column;
      break;
    }
  }
  return end;
}

}  // namespace gw::excel2cad
