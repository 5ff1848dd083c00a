/*
 * Works out the cells two blocks share, and turns a range's border index into the cells' own lines
 * that carry it. An outer edge is one strip of cells, and an inside line is seen from the cells on
 * both of its sides.
 */
#include "adapters/office/range_lines.h"

#include <algorithm>

#include "platform/excel_constants.h"

namespace gw::adapters::office {

// Example: rows 0..3 and rows 2..5 share rows 2..3.
std::optional<CellBlock> overlap(const CellBlock& a, const CellBlock& b) {
  const CellBlock shared{std::max(a.top, b.top), std::max(a.left, b.left),
                         std::min(a.bottom, b.bottom), std::min(a.right, b.right)};
  // Rows 0..1 and rows 3..4 give a top of 3 past a bottom of 1, so they share nothing.
  if (shared.top > shared.bottom || shared.left > shared.right) return std::nullopt;
  return shared;
}

std::vector<CellLines> linesOfRange(const CellBlock& r, std::int32_t index) {
  switch (index) {
    case xlEdgeLeft:
      return {{{r.top, r.left, r.bottom, r.left}, xlEdgeLeft}};
    case xlEdgeRight:
      return {{{r.top, r.right, r.bottom, r.right}, xlEdgeRight}};
    case xlEdgeTop:
      return {{{r.top, r.left, r.top, r.right}, xlEdgeTop}};
    case xlEdgeBottom:
      return {{{r.bottom, r.left, r.bottom, r.right}, xlEdgeBottom}};
    // Example: for columns 2..4, cells in columns 2..3 hold the line as their right line and cells
    // in columns 3..4 as their left line.
    case xlInsideVertical:
      if (r.left == r.right) return {};
      return {{{r.top, r.left, r.bottom, r.right - 1}, xlEdgeRight},
              {{r.top, r.left + 1, r.bottom, r.right}, xlEdgeLeft}};
    case xlInsideHorizontal:
      if (r.top == r.bottom) return {};
      return {{{r.top, r.left, r.bottom - 1, r.right}, xlEdgeBottom},
              {{r.top + 1, r.left, r.bottom, r.right}, xlEdgeTop}};
    default:  // a diagonal
      return {{r, index}};
  }
}

}  // namespace gw::adapters::office
