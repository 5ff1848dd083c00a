#include "excel2cad/border_grid.h"

#include "automation/a1_address.h"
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
  if (added) {
    const TExcelRangeInfo& info = reads_.info();
    at->second = read(reads_.range(automation::CellAddress(info.FirstColumn, row) + ":" +
                                   automation::CellAddress(info.LastColumn(), row)),
                      index);
  }
  return at->second;
}

const TBorderGrid::Answer& TBorderGrid::ofColumn(std::int32_t column, std::int32_t index) {
  const auto [at, added] = columns_.try_emplace({column, index});
  if (added) {
    const TExcelRangeInfo& info = reads_.info();
    at->second = read(reads_.range(automation::CellAddress(column, info.FirstRow) + ":" +
                                   automation::CellAddress(column, info.LastRow())),
                      index);
  }
  return at->second;
}

std::array<TCellBorder, 6> TBorderGrid::bordersOf(std::int32_t column, std::int32_t row,
                                                  const Variant& cell) {
  std::array<std::optional<TCellBorder>, 6> known;
  if (reads_.wholeSelection()) {
    const TExcelRangeInfo& info = reads_.info();
    const bool oneRow = info.RowCount == 1;
    // Which line of the selection holds each side of this cell, and whether a row (true) or a
    // column (false) of it answers the side where the selection cannot.
    // An edge of the selection asks the same cells as the row (column) along it.
    const bool firstRow = row == info.FirstRow, lastRow = row == info.LastRow();
    const bool firstColumn = column == info.FirstColumn, lastColumn = column == info.LastColumn();
    struct Side {
      std::int32_t index;
      std::int32_t ofSelection;
      bool byRow;
      bool alongSelection;
    };
    const Side sides[] = {
        {xlDiagonalDown, xlDiagonalDown, true, oneRow},
        {xlDiagonalUp, xlDiagonalUp, true, oneRow},
        {xlEdgeLeft, firstColumn ? xlEdgeLeft : xlInsideVertical, false, firstColumn},
        {xlEdgeTop, firstRow ? xlEdgeTop : xlInsideHorizontal, true, firstRow},
        {xlEdgeBottom, lastRow ? xlEdgeBottom : xlInsideHorizontal, true, lastRow},
        {xlEdgeRight, lastColumn ? xlEdgeRight : xlInsideVertical, false, lastColumn},
    };
    for (const Side& side : sides) {
      std::optional<TCellBorder>& slot =
          known[static_cast<std::size_t>(side.index - xlDiagonalDown)];
      slot = ofSelection(side.ofSelection);
      if (slot || side.alongSelection) continue;
      slot = side.byRow ? ofRow(row, side.index) : ofColumn(column, side.index);
    }
  }
  std::array<TCellBorder, 6> borders{};
  bool allKnown = true;
  for (const auto& side : known) allKnown = allKnown && side.has_value();
  if (allKnown) {
    for (std::size_t k = 0; k < borders.size(); ++k) borders[k] = *known[k];
    return borders;
  }
  // The cell answers the sides no range could.
  for (std::size_t k = 0; k < borders.size(); ++k) {
    const std::int32_t index = static_cast<std::int32_t>(k) + xlDiagonalDown;
    borders[k] = known[k] ? *known[k] : ReadCellBorder(cell, index, thickness_, colour_);
  }
  return borders;
}

}  // namespace gw::excel2cad
