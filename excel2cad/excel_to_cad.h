// The Excel→ACAD command: draw the spreadsheet's selected range into a rectangle picked in the
// drawing.
#pragma once

#include "automation/conversion_run.h"
#include "automation/run_state.h"
#include "automation/window_port.h"
#include "excel2cad/border_options.h"
#include "excel2cad/merge_lists.h"

namespace gw::excel2cad {

// The conversion's body, with the window in front after the pick: the selection's metrics (of
// its used part when it spans whole rows or columns, used_area_clip.h), the layout, GaugeExcel
// at 0, the font-size survey when CBXFontSize is checked, and the drawing pass, which stops
// before its next cell once the cancel flag is set.
void DrawExcelTableBody(automation::RunState& state, automation::WindowPort& port,
                        const TBorderOptions& options, const automation::PickedRectangle& picked,
                        TMergeLists& lists);

// The Excel→ACAD conversion, which the window's DRBExcel, TBExcel and MFileExcel and gridwell-cli
// start: the whole run inside the conversion frame. Failures after the attach raise (after the run
// restore) for the caller's error report.
void RunExcelToCad(automation::RunState& state, automation::WindowPort& port);

}  // namespace gw::excel2cad
