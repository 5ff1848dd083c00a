/*
 * Turns a sheet border into the pixel stroke and weight rank the grid draws with, and a cell's
 * format and value into where its text stands. strokeOf sets the width from the weight, lets a
 * double style override it, then takes the dash pattern from dashesOf. heaviness ranks lines so
 * that a shared edge keeps the heavier one. placementOf maps the alignment codes onto the
 * three-way enums and works out wrapping and overflow last, once both switches have run.
 */
#include "programs/sheet/core/cell_look.h"

#include <variant>

#include "standins/sheet/alignment.h"

namespace gw::programs::sheet {

namespace {

// The line style picks the pattern first. Only a style outside these cases falls through to the
// weight, where a hairline becomes 1-on 1-off dots and any other weight is solid (an empty list).
std::vector<int> dashesOf(const gw::sheet::Border& border) {
  switch (border.lineStyle) {
    case xlDash:
      // A medium dash is 6 pixels on and 1 off, against 3 and 1 for any other weight.
      return {border.weight == xlMedium ? 6 : 3, 1};
    case xlDot:
      return {1, 1};
    case xlDashDot:
      return {6, 2, 2, 2};
    case xlDashDotDot:
      return {6, 2, 2, 2, 2, 2};
    case xlSlantDashDot:
      return {8, 2, 3, 2};
    default:
      break;
  }
  if (border.weight == xlHairline) return {1, 1};
  return {};
}

}  // namespace

BorderStroke strokeOf(const gw::sheet::Border& border) {
  BorderStroke stroke;
  switch (border.weight) {
    case xlMedium:
      stroke.widthPx = 2;
      break;
    case xlThick:
      stroke.widthPx = 3;
      break;
    default:
      stroke.widthPx = 1;
      break;
  }
  // Checked after the weight switch so that it overrides whatever width the weight gave.
  if (border.lineStyle == xlDouble) {
    stroke.doubled = true;
    stroke.widthPx = 3;
  }
  stroke.dashes = dashesOf(border);
  stroke.rgb = border.rgb();
  return stroke;
}

int heaviness(const gw::sheet::Border& border) {
  if (!border.hasLine()) return 0;
  if (border.lineStyle == xlDouble) return 4;
  switch (border.weight) {
    case xlHairline:
      return 1;
    case xlMedium:
      return 3;
    case xlThick:
      return 4;
    default:
      return 2;
  }
}

TextPlacement placementOf(const gw::sheet::Cell& cell, bool merged) {
  TextPlacement p;
  const gw::sheet::CellFormat& f = cell.format;
  p.isNumber = std::holds_alternative<double>(cell.value);
  const bool text = cell.text() != nullptr;
  switch (f.horizontalAlignment) {
    case xlCenter:
    case xlCenterAcrossSelection:
      p.horizontal = Horizontal::Centre;
      break;
    case xlRight:
      p.horizontal = Horizontal::Right;
      break;
    case xlJustify:
    case xlDistributed:
      p.horizontal = Horizontal::Left;
      p.wrap = true;
      break;
    case xlGeneral:
      // A double value goes right, a text goes left, and a value that is neither is centred.
      p.horizontal = p.isNumber ? Horizontal::Right : text ? Horizontal::Left : Horizontal::Centre;
      break;
    default:
      p.horizontal = Horizontal::Left;
      break;
  }
  switch (f.verticalAlignment) {
    case xlTop:
      p.vertical = Vertical::Top;
      break;
    case xlCenter:
    case xlJustify:
    case xlDistributed:
      p.vertical = Vertical::Centre;
      break;
    default:
      p.vertical = Vertical::Bottom;
      break;
  }
  // Or-ed so that a justified or distributed alignment, which set wrap above, keeps wrapping even
  // when wrapText is off.
  p.wrap = p.wrap || f.wrapText;
  // For example, a left-aligned text with wrapText off in an unmerged cell may overflow. The same
  // text merged, wrapped or filled may not, and neither may a number.
  p.mayOverflow = text && !p.wrap && !merged && f.horizontalAlignment != xlFill;
  return p;
}

}  // namespace gw::programs::sheet
