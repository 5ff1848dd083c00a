// The mapping of the spreadsheet's points onto the rectangle picked in the drawing.
#pragma once

#include <cstdint>

#include "automation/window_port.h"
#include "excel2cad/excel_records.h"

namespace gw::excel2cad {

// A point of the drawing plane (z is always 0 for the table).
struct TDrawPoint {
  double x = 0.0;
  double y = 0.0;
  bool operator==(const TDrawPoint&) const = default;
};

// Scales and text sizes of one run. The table grows right and down from the origin.
struct TTableLayout {
  double OriginX = 0.0;
  double OriginY = 0.0;
  double ScaleX = 1.0;  // drawing units per point
  double ScaleY = 1.0;
  std::int32_t ZoomMode = 0;         // 0 fill the picked rectangle, 1 keep the sheet's proportions
  double BaseTextHeight = 0.0;       // height of the largest font's text, drawing units
  double WidthFactor = 1.0;          // text width-to-height factor
  std::int32_t LargestFontSize = 0;  // from the font-size survey; 0 when it did not run

  bool operator==(const TTableLayout&) const = default;
};

// A cell's rectangle in the drawing; y grows upwards, so bottom < top.
struct TCellRect {
  double left = 0.0;
  double top = 0.0;
  double right = 0.0;
  double bottom = 0.0;

  TDrawPoint TL() const { return {left, top}; }
  TDrawPoint TR() const { return {right, top}; }
  TDrawPoint BL() const { return {left, bottom}; }
  TDrawPoint BR() const { return {right, bottom}; }
  bool operator==(const TCellRect&) const = default;
};

inline constexpr std::int32_t kZoomFill = 0;
inline constexpr std::int32_t kZoomProportional = 1;

// Fixes the scales from the picked rectangle and the selection's extent, then reads the zoom
// mode, fill factor and width factor from their controls (a text that is no number raises).
// A selection without width or height raises: nothing could be scaled into the rectangle.
TTableLayout SetUpTableLayout(TDrawPoint origin, TDrawPoint corner, const TExcelRangeInfo& info,
                              const automation::WindowPort& port);

// The rectangle of a cell's merge area.
TCellRect CellRect(const TTableLayout& layout, const TExcelCellItem& cell);

// The cell's text height relative to the largest font's: 1 unless both sizes are known and
// `fontSizeOption` (CBXFontSize, read for each cell) is checked.
double FontRatio(const TTableLayout& layout, const TExcelCellItem& cell, bool fontSizeOption);

}  // namespace gw::excel2cad
