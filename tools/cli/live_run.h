// gridwell-cli's conversions with --live: against the programs running on the session bus
// (the CAD program and the spreadsheet or word processor), exactly as the window runs them.
// The user's selection is the program's, the picks are made in the CAD program's window, and
// the result stays in the programs.
#pragma once

#include "tools/cli/cli_run.h"
#include "tools/cli/command_line.h"

namespace gw::cli {

// Runs one live conversion and returns the exit status (as a run on documents, but nothing is
// written: 0 means converted in the running programs).
int runLive(const CommandLine& line, const Streams& streams);

}  // namespace gw::cli
