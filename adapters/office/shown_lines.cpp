/*
 * Works out which border lines the cells of a block show on one side. Where a cell's format group
 * has a line that draws, that line is reported. Otherwise the neighbours across the side are
 * fetched, each list once and only when first needed. A neighbour's line is reported for the cells
 * whose neighbour is shown, and the cell's own empty line for the cells whose neighbour is hidden,
 * has no line, or does not exist.
 */
#include "adapters/office/shown_lines.h"

#include <algorithm>
#include <optional>

#include "platform/excel_constants.h"

namespace gw::adapters::office {

// Example: moving rows 0..2 up gives rows -1..1, clipped to rows 0..1. A block on row 0 alone
// moved up gives top 0 past bottom -1, so nothing.
std::optional<CellBlock> blockAcross(const CellBlock& cells, std::int32_t side) {
  CellBlock moved = cells;
  switch (side) {
    case xlEdgeLeft:
      moved = {cells.top, cells.left - 1, cells.bottom, cells.right - 1};
      break;
    case xlEdgeRight:
      moved = {cells.top, cells.left + 1, cells.bottom, cells.right + 1};
      break;
    case xlEdgeTop:
      moved = {cells.top - 1, cells.left, cells.bottom - 1, cells.right};
      break;
    default:  // the bottom side
      moved = {cells.top + 1, cells.left, cells.bottom + 1, cells.right};
      break;
  }
  moved.top = std::max(moved.top, 0);
  moved.left = std::max(moved.left, 0);
  if (moved.top > moved.bottom || moved.left > moved.right) return std::nullopt;
  return moved;
}

// Any side other than left, right or top is taken as the bottom side.
std::int32_t facingSide(std::int32_t side) {
  switch (side) {
    case xlEdgeLeft:
      return xlEdgeRight;
    case xlEdgeRight:
      return xlEdgeLeft;
    case xlEdgeTop:
      return xlEdgeBottom;
    default:
      return xlEdgeTop;
  }
}

namespace {

// How many cells of `cells` have their neighbour across `side` in one of `blocks` (which do not
// overlap one another).
std::int64_t cellsFacing(const std::vector<CellBlock>& blocks, std::int32_t side,
                         const CellBlock& cells) {
  std::int64_t count = 0;
  // Each shown neighbour block is moved back onto the cells it faces. Example: for the bottom
  // side, shown rows 5..6 move up to rows 4..5, and with cells on rows 3..4 they count row 4 only.
  for (const CellBlock& b : blocks)
    if (std::optional<CellBlock> back = blockAcross(b, facingSide(side)))
      if (std::optional<CellBlock> both = overlap(*back, cells)) count += both->cellCount();
  return count;
}

}  // namespace

bool visitShownLines(const CellBlock& cells, std::int32_t side, const std::vector<LinedBlocks>& own,
                     const Neighbours& neighbours,
                     const std::function<bool(const StoredBorderLine&)>& show) {
  std::optional<std::vector<LinedBlocks>> across;
  std::optional<std::vector<CellBlock>> shown;
  for (const LinedBlocks& group : own) {
    for (const CellBlock& block : group.blocks) {
      const std::optional<CellBlock> mine = overlap(block, cells);
      if (!mine) continue;
      if (hasLine(group.line)) {
        if (!show(group.line)) return false;
        continue;
      }
      // No line of their own: each cell shows its neighbour's where that is shown and has one.
      if (!across) across = neighbours.lines();
      std::int64_t withNeighbour = 0;
      for (const LinedBlocks& lender : *across) {
        for (const CellBlock& lent : lender.blocks) {
          // A lender block moved back across the side lands on the cells it faces; `facing` is the
          // part of them inside `mine`.
          const std::optional<CellBlock> back = blockAcross(lent, facingSide(side));
          const std::optional<CellBlock> facing = back ? overlap(*back, *mine) : std::nullopt;
          if (!facing) continue;
          withNeighbour += facing->cellCount();
          std::int64_t lending = 0;
          if (hasLine(lender.line)) {
            if (!shown) shown = neighbours.shown();
            lending = cellsFacing(*shown, side, *facing);
          }
          if (lending > 0 && !show(lender.line)) return false;
          // Cells whose neighbour is hidden or has no line show their own line instead.
          if (lending < facing->cellCount() && !show(group.line)) return false;
        }
      }
      // Cells at the sheet's edge have no neighbour to show a line of.
      if (withNeighbour < mine->cellCount() && !show(group.line)) return false;
    }
  }
  return true;
}

}  // namespace gw::adapters::office
