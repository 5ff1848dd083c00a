#include "excel2cad/drawing_pass.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "automation/a1_address.h"
#include "automation/control_names.h"
#include "excel2cad/border_grid.h"
#include "excel2cad/capture_cell.h"
#include "excel2cad/shared_lines.h"
#include "excel2cad/table_drawing_out.h"
#include "excel2cad/text_anchor.h"
#include "excel2cad/walk_plan.h"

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

void drawBorder(TTableDrawingRecord& record, const TCellBorder& border, TDrawPoint from,
                TDrawPoint to, bool lengthen) {
  if (!border.isDrawn() || !hasLength(from, to)) return;
  record.add(TBorderStroke{from, to, border.WeightClass, border.Colour, lengthen});
}

void drawText(TDrawingContext& context, TTableDrawingRecord& record, const TTableLayout& layout,
              const TExcelCellItem& cell, const TCellRect& rect) {
  double ratio = FontRatio(layout, cell, context.Port.checked(automation::controls::CBXFontSize));
  record.add(TCellTextItem{TextAnchor(layout, cell, rect, context.CadVersion, ratio), cell.Text});
}

// A row or column of no height or width: hidden, so it shows neither lines nor text.
bool isHidden(const TExcelCellItem& cell) {
  return !(cell.Width > 0.0) || !(cell.Height > 0.0);
}

// What the closing status adds after a pass that met formulas without a stored result.
std::string uncomputedFormulasStatus(const std::vector<std::string>& cells) {
  constexpr std::size_t kNamed = 10;
  std::string status =
      std::string(kUncomputedFormulasStatus) + std::to_string(cells.size()) + " 个 (";
  for (std::size_t i = 0; i < cells.size() && i < kNamed; ++i) {
    if (i > 0) status += ", ";
    status += cells[i];
  }
  if (cells.size() > kNamed) status += " ...";
  return status + ").";
}

}  // namespace

void DrawCapturedCell(TDrawingContext& context, TTableDrawingRecord& record,
                      const TTableLayout& layout, const TExcelCellItem& cell,
                      const TCellNeighbours& neighbours) {
  if (isHidden(cell)) return;
  const TCellRect rect = CellRect(layout, cell);
  if (firstVisit(cell, context.Lists.TopLeft)) {
    drawBorder(record, HeavierBorder(cell.border(xlEdgeTop), neighbours.Above), rect.TL(),
               rect.TR(), true);
    drawBorder(record, HeavierBorder(cell.border(xlEdgeLeft), neighbours.Left), rect.TL(),
               rect.BL(), true);
    drawBorder(record, cell.border(xlDiagonalDown), rect.TL(), rect.BR(), false);
    drawBorder(record, cell.border(xlDiagonalUp), rect.TR(), rect.BL(), false);
    if (!cell.Text.empty()) drawText(context, record, layout, cell, rect);
    if (cell.UncomputedFormula) context.UncomputedFormulaCells.push_back(neighbours.Address);
  }
  if (neighbours.LastRow && firstVisit(cell, context.Lists.Bottom)) {
    drawBorder(record, cell.border(xlEdgeBottom), rect.BL(), rect.BR(), true);
  }
  if (neighbours.LastColumn && firstVisit(cell, context.Lists.Right)) {
    drawBorder(record, cell.border(xlEdgeRight), rect.TR(), rect.BR(), true);
  }
}

bool DrawTablePass(TDrawingContext& context, TTableReads& reads, const TExcelRangeInfo& info,
                   const TTableLayout& layout, const TWalkPlan& plan) {
  automation::WindowPort& port = context.Port;
  port.setStatusText(kDrawingStatus);
  port.pumpMessages();
  std::int64_t progress = 0;
  port.setGauge(automation::controls::GaugeExcel, 0);
  port.pumpMessages();
  const double planned = static_cast<double>(plan.cellCount());
  // The gauge as a walk cell by cell would leave it after `visits` cells.
  auto gaugeAfter = [&](std::int64_t visits) {
    return static_cast<int>(static_cast<double>(visits) * 100.0 / planned);
  };

  // First every cell is read and what it draws recorded; then the record is drawn. The gauge
  // follows the reading, which is the most of a run, and reaches 100 once the table is drawn.
  TTableDrawingRecord record;
  TBorderGrid borders(reads, context.Options.Thickness, context.Options.Colour);
  bool cancelled = false;
  std::exception_ptr failure;
  try {
    // Lines end at the last row and column that show: hidden ones after them draw nothing.
    const TShownEnd shown = ReadShownEnd(context.ExcelApplication, info);
    // Cells passed over are blank, with no line on any edge; shown ones among them end the
    // lines shared across them, as a visit would have.
    TSharedLines shared(info);
    TShownGaps gaps(context.ExcelApplication, info);
    for (std::size_t k = 0; k < plan.rowCount() && !cancelled; ++k) {
      const std::int32_t row = plan.row(k);
      shared.startRow();
      std::int32_t coveredUntil = info.FirstColumn - 1;  // by the merged area captured last
      for (const std::int32_t column : plan.columns(k)) {
        if (context.CancelFlag != 0) {
          cancelled = true;
          break;
        }
        const bool lastColumn = column == info.LastColumn();
        if (column > coveredUntil || lastColumn || column == shown.LastColumn) {
          TExcelCellItem cell = CaptureCell(reads, borders, row, column);
          record.startVisit();
          coveredUntil = column + cell.ColumnSpan - 1;
          if (!isHidden(cell)) {
            if (!plan.isDense()) {
              const std::int32_t aboveRow = shared.aboveRow(column);
              if (aboveRow < row - 1 && gaps.anyRowShown(aboveRow + 1, row - 1))
                shared.forgetAbove(column);
              const std::int32_t leftColumn = shared.leftColumn();
              if (leftColumn < column - 1 && gaps.anyColumnShown(leftColumn + 1, column - 1))
                shared.forgetLeft();
            }
            TCellNeighbours neighbours;
            neighbours.Above = row > info.FirstRow ? shared.above(column) : TCellBorder{};
            neighbours.Left = shared.left();
            neighbours.LastRow = row == shown.LastRow;
            neighbours.LastColumn = column == shown.LastColumn;
            if (cell.UncomputedFormula) neighbours.Address = automation::CellAddress(column, row);
            DrawCapturedCell(context, record, layout, cell, neighbours);
            shared.remember(cell, row, column);
          }
        } else {
          record.startVisit();
        }
        ++progress;
        port.setGauge(automation::controls::GaugeExcel, std::min(gaugeAfter(progress), 99));
        port.pumpMessages();
      }
    }
  } catch (...) {
    // A read that fails ends the run; the cells read before it are drawn all the same, as a
    // walk that drew each cell as it read it would have left them.
    failure = std::current_exception();
  }

  TDrawingOut out{context.Cad, context.Options, nullptr, [&] { port.pumpMessages(); }};
  // Cancel pressed while the cells were read leaves what they draw; pressed while drawing, it
  // stops the drawing after the cell drawn.
  if (!cancelled && !failure) out.CancelFlag = &context.CancelFlag;
  if (failure) {
    try {
      DrawRecordedTable(out, record);
    } catch (...) {
      // The read's failure is the one to report.
    }
    std::rethrow_exception(failure);
  }
  const std::size_t drawn = DrawRecordedTable(out, record);
  if (cancelled) return false;
  if (drawn < record.visitCount()) {
    port.setGauge(automation::controls::GaugeExcel, gaugeAfter(static_cast<std::int64_t>(drawn)));
    return false;
  }

  if (context.UncomputedFormulaCells.empty())
    port.setStatusText(kDrawingDoneStatus);
  else
    port.setStatusText(std::string(kDrawingDoneStatus) + " " +
                       uncomputedFormulasStatus(context.UncomputedFormulaCells));
  port.setGauge(automation::controls::GaugeExcel, 100);
  port.pumpMessages();
  return true;
}

}  // namespace gw::excel2cad
