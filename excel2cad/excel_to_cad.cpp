/*
 * Runs the Excel→ACAD command. RunExcelToCad gives runConversion three steps: read the border
 * options, draw the body for the picked rectangle, and free the temporaries. The body clips the
 * selection, lays out the table, optionally surveys font sizes, then runs the drawing pass. The
 * merge lists live in an optional that RunExcelToCad owns; each body call makes them fresh and the
 * freeTemporaries step drops them, so DrawExcelTableBody only borrows them.
 */
#include "excel2cad/excel_to_cad.h"

#include <optional>

#include "automation/control_names.h"
#include "excel2cad/drawing_pass.h"
#include "excel2cad/font_survey.h"
#include "excel2cad/selection_info.h"
#include "excel2cad/table_layout.h"
#include "excel2cad/table_reads.h"
#include "excel2cad/used_area_clip.h"
#include "excel2cad/walk_plan.h"
#include "platform/automation.h"

namespace gw::excel2cad {

namespace {

// Takes x and y from the first two elements of the picked point's array, counting from its lower
// bound, whatever that is; any later element is ignored.
TDrawPoint pointOf(const Variant& picked) {
  const SafeArray& point = picked.array();
  return {point.at(point.lowerBound()).toDouble(), point.at(point.lowerBound() + 1).toDouble()};
}

}  // namespace

void DrawExcelTableBody(automation::RunState& state, automation::WindowPort& port,
                        const TBorderOptions& options, const automation::PickedRectangle& picked,
                        TMergeLists& lists) {
  const std::optional<TExcelRangeInfo> drawn = ClipWholeRowsAndColumns(
      state.excelApplication, ReadSelectionInfo(state.excelApplication), port);
  if (!drawn) return;  // whole rows or columns without a used cell: nothing to draw
  const TExcelRangeInfo& info = *drawn;
  // The layout is built from the clipped metrics, not from the raw selection.
  TTableLayout layout =
      SetUpTableLayout(pointOf(picked.origin), pointOf(picked.corner), info, port);
  port.setGauge(automation::controls::GaugeExcel, 0);
  const TWalkPlan plan = PlanWalk(state.excelApplication, info);
  // A walk over every cell asks the selection first for what its cells share.
  TTableReads reads(state.excelApplication, info, plan.isDense());
  // The survey goes through the same reads the pass will use. When the box is unchecked,
  // LargestFontSize keeps what SetUpTableLayout gave it.
  if (port.checked(automation::controls::CBXFontSize)) {
    layout.LargestFontSize = SurveyLargestFontSize(reads, plan, port);
  }
  TDrawingContext context{state.excelApplication,
                          TCadTarget{state.cadDocument, state.modelSpace, &state.entitiesAdded},
                          state.cadVersion,
                          state.cancelFlag,
                          port,
                          options,
                          lists,
                          {}};
  // The pass's true or false result is not used here.
  DrawTablePass(context, reads, info, layout, plan);
}

void RunExcelToCad(automation::RunState& state, automation::WindowPort& port) {
  TBorderOptions options;
  std::optional<TMergeLists> lists;  // the drawing pass's merge lists, freed by the restore
  automation::ConversionSteps steps;
  steps.beforeLock = [&] { options = ReadBorderOptions(port); };
  steps.body = [&](const automation::PickedRectangle& picked) {
    // Fresh lists for each body run, so merged areas drawn in an earlier run never hold back parts
    // of this one.
    lists.emplace();
    DrawExcelTableBody(state, port, options, picked, *lists);
  };
  steps.freeTemporaries = [&] { lists.reset(); };
  automation::runConversion(automation::Conversion::ExcelToCad, state, port, steps);
}

}  // namespace gw::excel2cad
