#include "excel2cad/table_layout.h"

#include <algorithm>
#include <cmath>

#include "automation/option_values.h"
#include "platform/automation_error.h"
#include "platform/message_text.h"

namespace gw::excel2cad {

namespace {

// Base text height = smaller scale × this many points × fill factor.
constexpr double kBaseTextPoints = 8.0;

}  // namespace

TTableLayout SetUpTableLayout(TDrawPoint origin, TDrawPoint corner, const TExcelRangeInfo& info,
                              const run::WindowPort& port) {
  if (!(info.Width > 0.0) || !(info.Height > 0.0)) {
    throw AutomationError("The selected range has no extent (width " + readableNumber(info.Width) +
                          ", height " + readableNumber(info.Height) +
                          " points): it cannot be scaled into the picked rectangle");
  }
  TTableLayout layout;
  layout.OriginX = origin.x;
  layout.OriginY = origin.y;
  layout.ScaleX = (corner.x - origin.x) / info.Width;
  layout.ScaleY = (origin.y - corner.y) / info.Height;
  layout.ZoomMode = port.itemIndex("RGSizeZoomMode");
  if (layout.ZoomMode == kZoomProportional) {
    layout.ScaleX = layout.ScaleY = std::min(layout.ScaleX, layout.ScaleY);
  }
  layout.BaseTextHeight = std::min(layout.ScaleX, layout.ScaleY) * kBaseTextPoints *
                          run::numberOption(port, "CBXFillFactorExcel");
  layout.WidthFactor = run::numberOption(port, "CBXWtoHFactorExcel");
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
  std::int64_t product =
      static_cast<std::int64_t>(cell.FontSize) * static_cast<std::int64_t>(layout.LargestFontSize);
  if (product <= 0) return 1.0;
  if (!fontSizeOption) return 1.0;
  return std::fabs(static_cast<double>(cell.FontSize) /
                   static_cast<double>(layout.LargestFontSize));
}

}  // namespace gw::excel2cad
