#include "standins/sheet/border.h"

namespace gw::sheet {

bool isLineStyle(int code) {
  switch (code) {
    case kLineNone:
    case kLineContinuous:
    case kLineDash:
    case kLineDot:
    case kLineDouble:
    case kLineDashDot:
    case kLineDashDotDot:
    case kLineSlantDashDot:
      return true;
    default:
      return false;
  }
}

bool isBorderWeight(int code) {
  return code == kWeightHairline || code == kWeightThin || code == kWeightMedium ||
         code == kWeightThick;
}

bool isBorderColorIndex(int code) {
  return code == kColorAutomatic || (code >= 1 && code <= 56);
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
      return edge;
  }
}

}  // namespace gw::sheet
