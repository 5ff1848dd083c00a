// What a run of gridwell-cli on documents and a live run share: the option controls set from
// the command line, and how a run tells that it converted.
#pragma once

#include <cstdio>
#include <vector>

#include "automation/run_state.h"
#include "platform/application_call_counts.h"
#include "tools/cli/command_line.h"
#include "tools/terminal_port.h"

namespace gw::cli {

// Sets the option controls from the options file and the flags, in that order. Raises
// UsageError for a setting the window's controls cannot hold.
void applyOptionSettings(tools::TerminalPort& port, const CommandLine& line);

// Runs the conversion of `command` as the window's button would. Given `counted`, the automation
// calls the conversion makes into each application are counted and put there, also when it
// raises.
void runConversion(Command command, automation::RunState& state, tools::TerminalPort& port,
                   std::vector<ApplicationCalls>* counted);

// Whether the conversion ran to its end: not cancelled, and the table finished (or, for
// Word→ACAD, the text laid out).
bool conversionRanToItsEnd(Command command, const tools::TerminalPort& port,
                           const automation::RunState& state);

// Where status texts are not shown (no terminal, no --progress), tells what a run left out of
// its output all the same: Word→ACAD's one status text tells of text that did not fit,
// Excel→ACAD's of a selection of whole rows or columns cut to its used part and of formulas
// without a stored result drawn as empty cells, ACAD→Excel's finished status of the cells whose
// texts it joined.
void noteWhatWasLeftOut(Command command, const tools::TerminalPort& port, std::FILE* err);

}  // namespace gw::cli
