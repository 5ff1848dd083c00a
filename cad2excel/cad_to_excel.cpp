#include "cad2excel/cad_to_excel.h"

#include <exception>

#include "automation/conversion_run.h"
#include "cad2excel/cell_joining.h"
#include "cad2excel/entity_capture.h"
#include "cad2excel/grid_reconstruction.h"
#include "cad2excel/selection_window.h"
#include "cad2excel/sheet_output.h"

namespace gw::cad2excel {

void RunCadToExcel(run::RunState& state, run::WindowPort& port) {
  Variant selectionSet;
  // A failing Delete is raised once the rest of the restore has run, like a failing redraw.
  std::exception_ptr deleteFailure;

  run::ConversionSteps steps;
  steps.beforeLock = [&] { ObtainSelectionSet(state.cadDocument, selectionSet); };
  steps.restoreAfterBeforeLock = true;
  steps.afterPick = [&](run::PickedRectangle& window) { SelectCrossing(selectionSet, window); };
  steps.body = [&](const run::PickedRectangle&) {
    TextCapture capture = CaptureTexts(selectionSet, port);
    if (capture.texts.empty()) return;
    const TableSize size = ReconstructGrid(capture, port);
    const std::size_t joinedCells = JoinTextsInOneCell(capture.texts);
    if (WriteTable(state, port, capture.texts, size) == OutputEnd::Finished && joinedCells > 0)
      port.setStatusText(JoinedCellsStatus(joinedCells));
  };
  steps.releaseCadObjects = [&] {
    if (!selectionSet.isObject()) return;
    Variant set = std::move(selectionSet);
    selectionSet = Variant();
    try {
      set.call("Delete");
    } catch (...) {
      deleteFailure = std::current_exception();
    }
  };

  run::runConversion(run::Conversion::CadToExcel, state, port, steps);
  if (deleteFailure) std::rethrow_exception(deleteFailure);
}

}  // namespace gw::cad2excel
