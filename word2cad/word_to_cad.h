// The Word→ACAD conversion: the text selected in the word processor becomes rows of text
// entities filling a rectangle picked in the CAD program.
#pragma once

#include "automation/run_state.h"
#include "automation/window_port.h"

namespace gw::word2cad {

// Runs one conversion inside the conversion frame (single attach to the word processor, pick
// with the validity loop, then the text placement). An aborted pick and a cancel end silently;
// any other failure is raised after the restore for the error report.
void RunWordToCad(automation::RunState& state, automation::WindowPort& port);

}  // namespace gw::word2cad
