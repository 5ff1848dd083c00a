/*
 * Reads cell borders through the spreadsheet's automation interface as TCellBorder values for the
 * drawing. ReadCellBorder asks one cell and lets a failed read propagate. ReadSharedBorder asks a
 * whole range once and returns nothing when the cells differ or the read fails, so the caller can
 * read cells singly. Both read weight and colour only for a drawn line whose option is on.
 */
#include "excel2cad/cell_borders.h"

#include <string>

#include "automation/conversion_error.h"
#include "excel2cad/table_reads.h"
#include "platform/automation.h"
#include "platform/cad_palette.h"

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

std::int32_t BorderCadColour(std::int32_t color) {
  // Only 0 through 0xFFFFFF is a colour; a negative or wider value throws instead of being masked.
  if (color < 0 || color > 0xFFFFFF)
    throw automation::ConversionError("边框颜色 " + std::to_string(color) + " 不是有效的颜色值");
  // Byte 0 is red in 0xBBGGRR, so 0x0000FF becomes RgbColour{255, 0, 0}.
  const auto byte = [&](int shift) { return static_cast<std::uint8_t>((color >> shift) & 0xFF); };
  return nearestCadIndexColour(RgbColour{byte(0), byte(8), byte(16)});
}

TCellBorder ReadCellBorder(const Variant& cell, std::int32_t index, bool thicknessOption,
                           bool colourOption) {
  const Variant line = borderOf(cell, index);
  TCellBorder border;
  border.LineStyle = line.get("LineStyle").toInt32();
  if (!border.isDrawn()) return border;  // no line: no weight or colour to draw it with
  if (thicknessOption) border.WeightClass = BorderWeightClass(line.get("Weight").toInt32());
  if (colourOption) {
    const std::int32_t colorIndex = line.get("ColorIndex").toInt32();
    // A negative ColorIndex skips the Color read and keeps Colour as TCellBorder starts it.
    if (colorIndex >= 0) border.Colour = BorderCadColour(line.get("Color").toInt32());
  }
  return border;
}

std::optional<TCellBorder> ReadSharedBorder(const Variant& range, std::int32_t index,
                                            bool thicknessOption, bool colourOption) {
  try {
    const Variant line = borderOf(range, index);
    TCellBorder border;
    const Variant style = line.get("LineStyle");
    // Each answer is tested for Null before toInt32, because Null is how the range reports that
    // its cells differ.
    if (IsMixedAnswer(style)) return std::nullopt;
    border.LineStyle = style.toInt32();
    if (!border.isDrawn()) return border;  // no line: no weight or colour to draw it with
    if (thicknessOption) {
      const Variant weight = line.get("Weight");
      if (IsMixedAnswer(weight)) return std::nullopt;
      border.WeightClass = BorderWeightClass(weight.toInt32());
    }
    if (colourOption) {
      const Variant colorIndex = line.get("ColorIndex");
      if (IsMixedAnswer(colorIndex)) return std::nullopt;
      if (colorIndex.toInt32() >= 0) {
        const Variant color = line.get("Color");
        if (IsMixedAnswer(color)) return std::nullopt;
        border.Colour = BorderCadColour(color.toInt32());
      }
    }
    return border;
  } catch (const AutomationError&) {
    return std::nullopt;  // the cells are asked one by one, where a failure ends the run
  }
}

}  // namespace gw::excel2cad
