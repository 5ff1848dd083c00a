#include "excel2cad/drawing_pass.h"

#include <cmath>

#include "excel2cad/capture_cell.h"
#include "excel2cad/cell_mtext.h"
#include "excel2cad/progress.h"
#include "excel2cad/text_anchor.h"

namespace gw::excel2cad {

namespace {

// A merged area's part is drawn by the first cell that reaches it; a single cell always draws.
bool firstVisit(const TExcelCellItem& cell, TMergeAddressList& list) {
  return !cell.isMerged() || list.add(cell.MergeAddress);
}

// Coordinates closer than this are one (the tolerance of the direction test of lengthening).
constexpr double kSameCoordinate = 1e-10;

// A side of an area of zero width or height (a hidden row or column) has no length: it would
// be a dot of a polyline, or the start of a wide one pointing nowhere.
bool hasLength(TDrawPoint from, TDrawPoint to) {
  return std::fabs(from.x - to.x) >= kSameCoordinate || std::fabs(from.y - to.y) >= kSameCoordinate;
}

void drawBorder(TDrawingContext& context, const TExcelCellItem& cell, std::int32_t index,
                TDrawPoint from, TDrawPoint to, bool lengthen) {
  const TCellBorder& border = cell.border(index);
  if (!border.isDrawn() || !hasLength(from, to)) return;
  DrawBorderSegment(context.Cad, context.Options, from, to, border.WeightClass, border.Colour,
                    lengthen);
}

void drawText(TDrawingContext& context, const TTableLayout& layout, const TExcelCellItem& cell,
              const TCellRect& rect) {
  double ratio = FontRatio(layout, cell, context.Port.checked("CBXFontSize"));
  TTextAnchor anchor = TextAnchor(layout, cell, rect, context.CadVersion, ratio);
  AddCellMText(context.Cad.ModelSpace, anchor, cell.Text);
}

}  // namespace

void DrawCapturedCell(TDrawingContext& context, const TExcelRangeInfo& info,
                      const TTableLayout& layout, const TExcelCellItem& cell, std::int32_t row,
                      std::int32_t column) {
  const TCellRect rect = CellRect(layout, cell);
  if (firstVisit(cell, context.Lists.TopLeft)) {
    drawBorder(context, cell, xlEdgeTop, rect.TL(), rect.TR(), true);
    drawBorder(context, cell, xlEdgeLeft, rect.TL(), rect.BL(), true);
    drawBorder(context, cell, xlDiagonalDown, rect.TL(), rect.BR(), false);
    drawBorder(context, cell, xlDiagonalUp, rect.TR(), rect.BL(), false);
    // A hidden row's or column's text would stand on its neighbour's.
    if (!cell.Text.empty() && cell.Width > 0.0 && cell.Height > 0.0)
      drawText(context, layout, cell, rect);
  }
  if (row == info.LastRow() && firstVisit(cell, context.Lists.Bottom)) {
    drawBorder(context, cell, xlEdgeBottom, rect.BL(), rect.BR(), true);
  }
  if (column == info.LastColumn() && firstVisit(cell, context.Lists.Right)) {
    drawBorder(context, cell, xlEdgeRight, rect.TR(), rect.BR(), true);
  }
}

bool DrawTablePass(TDrawingContext& context, const TExcelRangeInfo& info,
                   const TTableLayout& layout) {
  run::WindowPort& port = context.Port;
  port.setStatusText(kDrawingStatus);
  port.pumpMessages();
  std::int64_t progress = 0;
  std::int32_t skip = 0;
  port.setGauge("GaugeExcel", 0);
  port.pumpMessages();

  for (std::int32_t row = info.FirstRow; row <= info.LastRow(); ++row) {
    for (std::int32_t column = info.FirstColumn; column <= info.LastColumn(); ++column) {
      if (context.CancelFlag != 0) return false;
      const bool lastColumn = column == info.LastColumn();
      if (skip <= 0 || lastColumn) {
        TExcelCellItem cell = CaptureCell(context.ExcelApplication, row, column, info,
                                          context.Options.Thickness, context.Options.Colour);
        skip = cell.ColumnSpan;
        DrawCapturedCell(context, info, layout, cell, row, column);
      }
      skip = lastColumn ? 0 : skip - 1;
      ++progress;
      port.setGauge("GaugeExcel", ProgressPercent(progress, info));
      port.pumpMessages();
    }
  }

  port.setStatusText(kDrawingDoneStatus);
  port.setGauge("GaugeExcel", 100);
  port.pumpMessages();
  return true;
}

}  // namespace gw::excel2cad
