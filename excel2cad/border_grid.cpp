#include "excel2cad/border_grid.h"

#include <array>

#include "excel2cad/cell_borders.h"
#include "platform/automation.h"

namespace gw::excel2cad {

TBorderGrid::Answer TBorderGrid::read(const Variant& range, std::int32_t index) const {
  return ReadSharedBorder(range, index, thickness_, colour_);
}

const TBorderGrid::Answer& TBorderGrid::ofSelection(std::int32_t index) {
  const auto [at, added] = selection_.try_emplace(index);
  if (added) at->second = read(reads_.selection(), index);
  return at->second;
}

const TBorderGrid::Answer& TBorderGrid::ofRow(std::int32_t row, std::int32_t index) {
  const auto [at, added] = rows_.try_emplace({row, index});
  if (added) at->second = read(reads_.rowRange(row), index);
  return at->second;
}

const TBorderGrid::Answer& TBorderGrid::ofColumn(std::int32_t column, std::int32_t index) {
  const auto [at, added] = columns_.try_emplace({column, index});
  if (added) at->second = read(reads_.columnRange(column), index);
  return at->second;
}

std::array<TCellBorder, 6> TBorderGrid::bordersOf(std::int32_t column, std::int32_t row,
                                                  const Variant& cell) {
  std::array<std::optional<TCellBorder>, 6> known;
  if (reads_.wholeSelection()) {
    const TExcelRangeInfo& info = reads_.info();
    // A row (column) of a selection of one row (column) is the selection itself.
    const bool rows = info.RowCount > 1, columns = info.ColumnCount > 1;
    const bool firstRow = row == info.FirstRow, lastRow = row == info.LastRow();
    const bool firstColumn = column == info.FirstColumn, lastColumn = column == info.LastColumn();
    enum class Scope { Selection, Row, Column, None };
    struct Ask {
      Scope scope = Scope::None;
      std::int32_t index = 0;
    };
    using Asks = std::array<Ask, 3>;
    // Where each side of the cell may be answered, widest first; a column before a row, as a
    // selection has fewer of them. An edge of the selection is its own line there.
    // A side inside the selection: its line between cells, then a column's, then a row's.
    auto inside = [](std::int32_t between, std::int32_t ofColumn, std::int32_t ofRow) {
      return Asks{{{Scope::Selection, between}, {Scope::Column, ofColumn}, {Scope::Row, ofRow}}};
    };
    const Asks asks[6] = {
        {{{Scope::Selection, xlDiagonalDown}, {Scope::Row, xlDiagonalDown}, {}}},
        {{{Scope::Selection, xlDiagonalUp}, {Scope::Row, xlDiagonalUp}, {}}},
        firstColumn ? Asks{{{Scope::Selection, xlEdgeLeft}, {}, {}}}
                    : inside(xlInsideVertical, xlEdgeLeft, xlInsideVertical),
        firstRow ? Asks{{{Scope::Selection, xlEdgeTop}, {}, {}}}
                 : inside(xlInsideHorizontal, xlInsideHorizontal, xlEdgeTop),
        lastRow ? Asks{{{Scope::Selection, xlEdgeBottom}, {}, {}}}
                : inside(xlInsideHorizontal, xlInsideHorizontal, xlEdgeBottom),
        lastColumn ? Asks{{{Scope::Selection, xlEdgeRight}, {}, {}}}
                   : inside(xlInsideVertical, xlEdgeRight, xlInsideVertical),
    };
    for (std::size_t side = 0; side < known.size() && side < 6; ++side) {
      for (const Ask& ask : asks[side]) {
        if (ask.scope == Scope::Selection) known[side] = ofSelection(ask.index);
        if (ask.scope == Scope::Row && rows) known[side] = ofRow(row, ask.index);
        if (ask.scope == Scope::Column && columns) known[side] = ofColumn(column, ask.index);
        if (known[side]) break;
      }
    }
  }
  std::array<TCellBorder, 6> borders{};
  // The cell answers the sides no range could.
  for (std::size_t k = 0; k < borders.size(); ++k) {
    const std::int32_t index = static_cast<std::int32_t>(k) + xlDiagonalDown;
    borders[k] = known[k] ? *known[k] : ReadCellBorder(cell, index, thickness_, colour_);
  }
  return borders;
}

}  // namespace gw::excel2cad
