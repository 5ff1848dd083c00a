// The line a cell shows on one of its sides, as the desktop spreadsheet reports it: its own line
// there, or where it holds none, the line its neighbour across that side holds on the side facing
// it, when that neighbour is shown (one line is drawn where two cells meet, and LibreOffice keeps
// it with either cell). Worked out for blocks of cells grouped by format: plain C++, no office
// needed.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "adapters/office/cell_formats.h"
#include "adapters/office/range_lines.h"

namespace gw::adapters::office {

// Whether a stored line draws anything (reportBorder reads it as a line style other than none).
inline bool hasLine(const StoredBorderLine& line) {
  return line.style != stored_line::None && line.width != 0;
}

// Cells of one format and the line each of them holds on the side asked about.
struct LinedBlocks {
  std::vector<CellBlock> blocks;
  StoredBorderLine line;
};

// The block `cells` moved one cell across `side` (xlEdgeLeft, xlEdgeTop, xlEdgeBottom or
// xlEdgeRight); nothing when that leaves the sheet's first row or column.
std::optional<CellBlock> blockAcross(const CellBlock& cells, std::int32_t side);

// The side facing `side` across an edge: the top side for the bottom one, and so on.
std::int32_t facingSide(std::int32_t side);

// What visitShownLines reads of the neighbours across the side, asked only when some cell holds
// no line of its own: the neighbours grouped by format with the line each holds on the side
// facing the cells (cells without a neighbour on the sheet are in no block), and the blocks of
// them that are shown.
struct Neighbours {
  std::function<std::vector<LinedBlocks>()> lines;
  std::function<std::vector<CellBlock>()> shown;
};

// Calls show(line) for the lines the cells of `cells` show on their side `side`, from `own` (the
// cells grouped by format, with the line each holds on that side), until it returns false;
// returns false when it stopped so. A line shown by several cells may be passed more than once.
bool visitShownLines(const CellBlock& cells, std::int32_t side, const std::vector<LinedBlocks>& own,
                     const Neighbours& neighbours,
                     const std::function<bool(const StoredBorderLine&)>& show);

}  // namespace gw::adapters::office
