/*
 * Maps the spreadsheet's points onto the rectangle picked in the drawing. SetUpTableLayout fixes
 * the scales and text sizes once per run; CellRect and FontRatio then use that layout for each
 * cell. For example, origin (0, 100), corner (200, 0) and a 400 × 100 point selection give ScaleX
 * 0.5 and ScaleY 1.0, and proportional zoom makes both 0.5.
 */
#include "excel2cad/table_layout.h"

#include <algorithm>
#include <cmath>

#include "automation/control_names.h"
#include "automation/conversion_error.h"
#include "automation/option_values.h"
#include "platform/message_text.h"

namespace gw::excel2cad {

namespace {

// Base text height = smaller scale × this many points × fill factor.
constexpr double kBaseTextPoints = 8.0;

}  // namespace

TTableLayout SetUpTableLayout(TDrawPoint origin, TDrawPoint corner, const TExcelRangeInfo& info,
                              const automation::WindowPort& port) {
  // The negated comparisons also reject NaN, not just zero and negative sizes.
  if (!(info.Width > 0.0) || !(info.Height > 0.0)) {
    throw automation::ConversionError("选定区域没有大小（宽 " + readableNumber(info.Width) +
                                      " 磅，高 " + readableNumber(info.Height) +
                                      " 磅），无法缩放到选取的矩形中");
  }
  TTableLayout layout;
  layout.OriginX = origin.x;
  layout.OriginY = origin.y;
  layout.ScaleX = (corner.x - origin.x) / info.Width;
  // The corner lies right of and below the origin, and y grows upwards, so the height is origin
  // minus corner.
  layout.ScaleY = (origin.y - corner.y) / info.Height;
  layout.ZoomMode = port.itemIndex(automation::controls::RGSizeZoomMode);
  if (layout.ZoomMode == kZoomProportional) {
    layout.ScaleX = layout.ScaleY = std::min(layout.ScaleX, layout.ScaleY);
  }
  // With both scales 0.5 and a fill factor of 1.5, the base height is 0.5 × 8 × 1.5 = 6 drawing
  // units.
  layout.BaseTextHeight = std::min(layout.ScaleX, layout.ScaleY) * kBaseTextPoints *
                          automation::numberOption(port, automation::controls::CBXFillFactorExcel);
  layout.WidthFactor = automation::numberOption(port, automation::controls::CBXWtoHFactorExcel);
  return layout;
}

TCellRect CellRect(const TTableLayout& layout, const TExcelCellItem& cell) {
  TCellRect rect;
  rect.left = layout.OriginX + layout.ScaleX * cell.OffsetX;
  rect.top = layout.OriginY - layout.ScaleY * cell.OffsetY;
  rect.right = rect.left + layout.ScaleX * cell.Width;
  rect.bottom = rect.top - layout.ScaleY * cell.Height;
  return rect;
}

double FontRatio(const TTableLayout& layout, const TExcelCellItem& cell, bool fontSizeOption) {
  // The product is taken in 64 bits so that two large sizes cannot overflow; it is only used to
  // test that both are positive.
  std::int64_t product =
      static_cast<std::int64_t>(cell.FontSize) * static_cast<std::int64_t>(layout.LargestFontSize);
  // A product of zero or less means a size is unknown (LargestFontSize stays 0 when the survey did
  // not run), so the text keeps the base height.
  if (product <= 0) return 1.0;
  if (!fontSizeOption) return 1.0;
  return std::fabs(static_cast<double>(cell.FontSize) /
                   static_cast<double>(layout.LargestFontSize));
}

}  // namespace gw::excel2cad
