// Laying the text selected in the word processor out as rows of single-line text entities
// that fill the rectangle picked in the CAD program.
#pragma once

#include <cstddef>
#include <string>

#include "automation/conversion_run.h"
#include "automation/run_state.h"
#include "automation/window_port.h"

namespace gw::word2cad {

// The body of one Word→ACAD run: reads the selection once, reads the two factors, sizes the
// layout, then places one TEXT per row (left end of the baseline at the rectangle's left edge,
// the first baseline one pitch h / FF below the origin) with the width factor WH (given to
// each text unless the first one shows that new texts take it from their style), polling the
// cancel flag before each row and moving the gauge by bytes placed. The text keeps every
// character (UTF-16 to the CAD program); a row ends at a paragraph mark, and blank paragraphs
// take no row (see TextForRows and TakeRow). Stops after R rows, when
// the text is used up, or at a cancel. When R rows are placed and text remains (the gauge
// then stays below 100), the status text says how many characters were not placed; it is
// the only status text of a Word→ACAD run.
void PlaceText(automation::RunState& state, automation::WindowPort& port,
               const automation::PickedRectangle& rectangle);

// "The picked area cannot hold the whole text: n characters not placed."
std::string TextLeftOverStatus(std::size_t characters);

}  // namespace gw::word2cad
