// gridwell-cli's conversions with --live: against the programs running on the session bus
// (the CAD program and the spreadsheet or word processor), exactly as the window runs them.
// The user's selection is the program's, the picks are made in the CAD program's window, and
// the result stays in the programs.
#pragma once

#include <vector>

#include "platform/application_call_counts.h"
#include "tools/cli/cli_run.h"
#include "tools/cli/command_line.h"

namespace gw::cli {

// Runs one live conversion and returns the exit status (as a run on documents, but nothing is
// written: 0 means converted in the running programs). `counted`, when given, receives the calls
// the conversion makes into each application.
int runLive(const CommandLine& line, const Streams& streams,
            std::vector<ApplicationCalls>* counted);

}  // namespace gw::cli
