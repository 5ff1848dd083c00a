#include "cad2excel/cad_to_excel.h"

#include <cmath>
#include <exception>
#include <numbers>
#include <optional>
#include <string>

#include "automation/control_names.h"
#include "automation/conversion_run.h"
#include "cad2excel/cell_joining.h"
#include "cad2excel/entity_capture.h"
#include "cad2excel/grid_reconstruction.h"
#include "cad2excel/line_capture.h"
#include "cad2excel/lined_output.h"
#include "cad2excel/lined_table.h"
#include "cad2excel/selection_window.h"
#include "cad2excel/sheet_output.h"
#include "cad2excel/table_frame.h"

namespace gw::cad2excel {

namespace {

constexpr const char* kTooFewLinesStatus =
    "窗口里的表格线不足两横两竖或围不成单元格，已按文字位置分格.";

// The grid the selected lines draw, in the table's own frame: a table whose lines and texts
// are all turned alike (a quarter turn or more included) is turned back first, its texts'
// boxes with it. The texts' rotations are read from the entities the capture kept.
std::optional<LineGrid> gridOfLines(TextCapture& capture, const Variant& lineSet) {
  LineSegments segments = CaptureLineSegments(lineSet);
  if (segments.empty()) return std::nullopt;
  const double tolerance = LineTolerance(capture.texts);
  if (std::optional<double> lean = LinesLean(segments)) {
    const std::optional<double> angle = CommonTextAngle(TextRotations(capture.entities), *lean);
    if (angle && std::remainder(*angle, 2.0 * std::numbers::pi) != 0.0)
      TurnIntoTableFrame(capture, segments, *angle);
  }
  return GridFromLines(segments, tolerance);
}

// Deletes a selection set, keeping the first failure to raise once the restore has run.
void deleteSet(Variant& selectionSet, std::exception_ptr& failure) {
  if (!selectionSet.isObject()) return;
  Variant set = std::move(selectionSet);
  selectionSet = Variant();
  try {
    set.call("Delete");
  } catch (...) {
    if (!failure) failure = std::current_exception();
  }
}

}  // namespace

void RunCadToExcel(automation::RunState& state, automation::WindowPort& port) {
  Variant selectionSet;
  Variant lineSet;
  const bool byLines = port.checked(automation::controls::CBGridLines);
  // A failing Delete is raised once the rest of the restore has run, like a failing redraw.
  std::exception_ptr deleteFailure;

  automation::ConversionSteps steps;
  steps.beforeLock = [&] {
    ObtainSelectionSet(state.cadDocument, selectionSet);
    if (byLines) ObtainSelectionSet(state.cadDocument, lineSet, kLineSelectionSetName);
  };
  steps.restoreAfterBeforeLock = true;
  steps.afterPick = [&](automation::PickedRectangle& window) {
    SelectCrossing(selectionSet, window);
    if (byLines) SelectLinesCrossing(lineSet, window);
  };
  steps.body = [&](const automation::PickedRectangle&) {
    TextCapture capture = CaptureTexts(selectionSet, port, byLines);
    if (capture.texts.empty()) return;
    std::optional<LineGrid> grid;
    if (byLines) grid = gridOfLines(capture, lineSet);
    capture.entities = {};  // the CAD program's objects are not needed any more

    bool tooFewLines = false;
    OutputEnd end = OutputEnd::Finished;
    std::size_t joinedCells = 0;
    if (grid) {
      const LinedTable table = PlaceTextsInGrid(capture, *grid);
      joinedCells = JoinTextsInOneCell(capture.texts);
      end = WriteLinedTable(state, port, capture.texts, table);
    } else {
      const TableSize size = ReconstructGrid(capture, port);
      joinedCells = JoinTextsInOneCell(capture.texts);
      end = WriteTable(state, port, capture.texts, size);
      tooFewLines = byLines;
    }
    if (end != OutputEnd::Finished) return;
    std::string status = joinedCells > 0 ? JoinedCellsStatus(joinedCells) : std::string();
    if (tooFewLines) status = (status.empty() ? kFinishedStatus : status) + kTooFewLinesStatus;
    if (!status.empty()) port.setStatusText(status);
  };
  steps.releaseCadObjects = [&] {
    deleteSet(selectionSet, deleteFailure);
    deleteSet(lineSet, deleteFailure);
  };

  automation::runConversion(automation::Conversion::CadToExcel, state, port, steps);
  if (deleteFailure) std::rethrow_exception(deleteFailure);
}

}  // namespace gw::cad2excel
