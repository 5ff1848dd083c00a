#include "excel2cad/cell_borders.h"

#include "platform/automation.h"

namespace gw::excel2cad {

namespace {

Variant borderOf(const Variant& cell, std::int32_t index) {
  return cell.get("Borders", {Arg(index)});
}

}  // namespace

std::int32_t BorderWeightClass(std::int32_t weight) {
  switch (weight) {
    case xlThin:
      return 0;
    case xlMedium:
      return 1;
    case xlThick:
      return 2;
    default:
      return 0;
  }
}

std::array<TCellBorder, 6> ReadCellBorders(const Variant& cell, bool thicknessOption,
                                           bool colourOption) {
  std::array<TCellBorder, 6> borders{};
  for (std::int32_t index = xlDiagonalDown; index <= xlEdgeRight; ++index) {
    borders[static_cast<std::size_t>(index - xlDiagonalDown)].LineStyle =
        borderOf(cell, index).get("LineStyle").toInt32();
  }
  if (thicknessOption) {
    for (std::int32_t index = xlDiagonalDown; index <= xlEdgeRight; ++index) {
      borders[static_cast<std::size_t>(index - xlDiagonalDown)].WeightClass =
          BorderWeightClass(borderOf(cell, index).get("Weight").toInt32());
    }
  }
  if (colourOption) {
    for (std::int32_t index = xlDiagonalDown; index <= xlEdgeRight; ++index) {
      std::int32_t colour = borderOf(cell, index).get("ColorIndex").toInt32();
      borders[static_cast<std::size_t>(index - xlDiagonalDown)].Colour =
          colour < 0 ? acByLayer : colour;
    }
  }
  return borders;
}

}  // namespace gw::excel2cad
