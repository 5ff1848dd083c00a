// One run of gridwell-cli: open the documents behind in-process stand-ins, run the conversion
// exactly as the window would, and write the output document only when it ran to its end.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/application_call_counts.h"

namespace gw::cli {

// Exit statuses a script can rely on.
enum ExitStatus : int {
  kConverted = 0,     // the conversion ran to its end and OUT was written
  kFailed = 1,        // it ended with an error (its text on stderr)
  kUsage = 2,         // the command line cannot be run
  kNotConverted = 3,  // it ended without converting: pick aborted, cancelled, nothing selected
};

enum class RunPhase;

struct Streams {
  std::FILE* out = stdout;     // the one summary line
  std::FILE* err = stderr;     // errors, and status and progress when shown
  bool errIsTerminal = false;  // status and progress are shown on a terminal by default
  // Told when a run begins to load, to convert and to save (tests press Ctrl-C there).
  std::function<void(RunPhase)> onPhase;
  // With --stats, also given the calls the conversion made into each application (as printed on
  // stderr), for a caller that reads them without parsing the lines.
  std::vector<ApplicationCalls>* callCounts = nullptr;
};

// Runs the command line (without the program name) and returns the exit status. Everything the
// run opened is released before it returns, unless `keptUntilExit` is given: a conversion that
// wrote and committed its output then leaves its documents and stand-ins alive, sets
// *keptUntilExit, and the caller must end the process without running destructors.
int runCommandLine(const std::vector<std::string>& args, const Streams& streams,
                   bool* keptUntilExit = nullptr);

}  // namespace gw::cli
