#include "programs/sheet/core/cell_look.h"

#include <variant>

#include "standins/sheet/alignment.h"

namespace gw::sheetview {

namespace {

std::vector<int> dashesOf(const sheet::Border& border) {
  switch (border.lineStyle) {
    case sheet::kLineDash:
      return {border.weight == sheet::kWeightMedium ? 6 : 3, 1};
    case sheet::kLineDot:
      return {1, 1};
    case sheet::kLineDashDot:
      return {6, 2, 2, 2};
    case sheet::kLineDashDotDot:
      return {6, 2, 2, 2, 2, 2};
    case sheet::kLineSlantDashDot:
      return {8, 2, 3, 2};
    default:
      break;
  }
  if (border.weight == sheet::kWeightHairline) return {1, 1};
  return {};
}

}  // namespace

BorderStroke strokeOf(const sheet::Border& border) {
  BorderStroke stroke;
  switch (border.weight) {
    case sheet::kWeightMedium:
      stroke.widthPx = 2;
      break;
    case sheet::kWeightThick:
      stroke.widthPx = 3;
      break;
    default:
      stroke.widthPx = 1;
      break;
  }
  if (border.lineStyle == sheet::kLineDouble) {
    stroke.doubled = true;
    stroke.widthPx = 3;
  }
  stroke.dashes = dashesOf(border);
  stroke.rgb = border.rgb();
  return stroke;
}

int heaviness(const sheet::Border& border) {
  if (!border.hasLine()) return 0;
  if (border.lineStyle == sheet::kLineDouble) return 4;
  switch (border.weight) {
    case sheet::kWeightHairline:
      return 1;
    case sheet::kWeightMedium:
      return 3;
    case sheet::kWeightThick:
      return 4;
    default:
      return 2;
  }
}

TextPlacement placementOf(const sheet::Cell& cell, bool merged) {
  TextPlacement p;
  const sheet::CellFormat& f = cell.format;
  p.isNumber = std::holds_alternative<double>(cell.value);
  const bool text = cell.text() != nullptr;
  switch (f.horizontalAlignment) {
    case sheet::kAlignCenter:
    case sheet::kAlignCenterAcrossSelection:
      p.horizontal = Horizontal::Centre;
      break;
    case sheet::kAlignRight:
      p.horizontal = Horizontal::Right;
      break;
    case sheet::kAlignJustify:
    case sheet::kAlignDistributed:
      p.horizontal = Horizontal::Left;
      p.wrap = true;
      break;
    case sheet::kAlignGeneral:
      p.horizontal = p.isNumber ? Horizontal::Right : text ? Horizontal::Left : Horizontal::Centre;
      break;
    default:
      p.horizontal = Horizontal::Left;
      break;
  }
  switch (f.verticalAlignment) {
    case sheet::kAlignTop:
      p.vertical = Vertical::Top;
      break;
    case sheet::kAlignCenter:
    case sheet::kAlignJustify:
    case sheet::kAlignDistributed:
      p.vertical = Vertical::Centre;
      break;
    default:
      p.vertical = Vertical::Bottom;
      break;
  }
  p.wrap = p.wrap || f.wrapText;
  p.mayOverflow = text && !p.wrap && !merged && f.horizontalAlignment != sheet::kAlignFill;
  return p;
}

}  // namespace gw::sheetview
