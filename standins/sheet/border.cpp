/*
 * Checks line style, weight and colour codes against the xl constants, works out the colour a
 * border shows, keeps a border's palette index and its own RGB in step, and maps an edge to the
 * one a neighbouring cell shares.
 */
#include "standins/sheet/border.h"

#include "platform/sheet_palette.h"

namespace gw::sheet {

bool isLineStyle(int code) {
  switch (code) {
    case xlLineStyleNone:
    case xlContinuous:
    case xlDash:
    case xlDot:
    case xlDouble:
    case xlDashDot:
    case xlDashDotDot:
    case xlSlantDashDot:
      return true;
    default:
      return false;
  }
}

bool isBorderWeight(int code) {
  return code == xlHairline || code == xlThin || code == xlMedium || code == xlThick;
}

bool isBorderColorIndex(int code) {
  return code == xlColorIndexAutomatic || (code >= 1 && code <= 56);
}

std::uint32_t Border::rgb() const {
  // A border with no line always reads as black, whatever colour it holds.
  if (!hasLine()) return 0x000000;
  if (ownRgb) return *ownRgb;
  // An automatic index, or one outside the palette, shows black.
  return colorIndex >= 1 && colorIndex <= kPaletteSize ? paletteColor(colorIndex) : 0x000000;
}

void Border::setColorIndex(int index) {
  colorIndex = index;
  // A bare index means that entry's colour, so any earlier own RGB is dropped.
  ownRgb.reset();
}

void Border::setRgb(std::uint32_t colour) {
  // Only the low 24 bits are kept as 0xRRGGBB.
  colour &= 0xFFFFFF;
  setColour(nearestColorIndex(colour), colour);
}

void Border::setColour(int index, std::uint32_t colour) {
  setColorIndex(index);
  colour &= 0xFFFFFF;
  // The RGB is stored only when it differs from the entry's colour; automatic keeps none.
  if (index >= 1 && index <= kPaletteSize && colour != paletteColor(index)) ownRgb = colour;
}

bool isEdge(BorderIndex index) {
  return index != BorderIndex::DiagonalDown && index != BorderIndex::DiagonalUp;
}

BorderIndex oppositeEdge(BorderIndex edge) {
  switch (edge) {
    case BorderIndex::Left:
      return BorderIndex::Right;
    case BorderIndex::Right:
      return BorderIndex::Left;
    case BorderIndex::Top:
      return BorderIndex::Bottom;
    case BorderIndex::Bottom:
      return BorderIndex::Top;
    default:
      // Diagonals are their own opposite.
      return edge;
  }
}

}  // namespace gw::sheet
