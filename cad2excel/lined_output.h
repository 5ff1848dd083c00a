// Writing a table read from its lines into the active worksheet: the cell texts, the row
// heights and column widths in the drawing's proportions, and the merged cells.
#pragma once

#include "automation/run_state.h"
#include "automation/window_port.h"
#include "cad2excel/lined_table.h"
#include "cad2excel/sheet_output.h"
#include "cad2excel/text_records.h"

namespace gw::cad2excel {

// Writes every text into its cell from the start cell of EditRs and EditCs a sheet row at a
// time (as WriteTable does, polling the cancel flag before each row), then the row heights and
// column widths, merges the merged cells, and aligns and fits the table range as WriteTable
// does; best fit, where ticked, comes last and wins over the drawn sizes.
OutputEnd WriteLinedTable(const automation::RunState& state, automation::WindowPort& port,
                          const TACADTexts& texts, const LinedTable& table);

}  // namespace gw::cad2excel
