// The ACAD→Excel conversion: the texts crossing a window picked in the CAD program become the
// cells of the active worksheet.
#pragma once

#include "automation/run_state.h"
#include "automation/window_port.h"

namespace gw::cad2excel {

// Runs one conversion inside the conversion frame: selection set, window pick and crossing
// selection, capture, grid, sheet output, and the restore that deletes the selection set on
// every way out once it was asked for. An aborted pick or selection, an empty selection and a
// cancel end silently; any other failure is raised after the restore for the error report.
void RunCadToExcel(automation::RunState& state, automation::WindowPort& port);

}  // namespace gw::cad2excel
