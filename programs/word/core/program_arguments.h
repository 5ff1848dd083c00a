// The command line of gridwell-word: the text to open and the characters to select in it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "programs/common/core/program_arguments.h"

namespace gw::wordview {

struct ProgramArguments {
  std::optional<std::string> text;  // TEXT.txt or DOC.docx; no document without it
  // --select START:END: positions in characters (UTF-16 units) from 0, START <= END.
  std::optional<std::pair<std::int64_t, std::int64_t>> select;
  bool help = false;
};

// The arguments after the program name, Qt's own options left out. Raises
// programs::ArgumentError naming the fault.
ProgramArguments parseProgramArguments(const std::vector<std::string>& args);

std::string programUsage();

}  // namespace gw::wordview
