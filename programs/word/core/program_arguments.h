// The command line of gridwell-word: the text to open, the characters to select in it, and the
// further ProgIDs the program answers to.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/prog_ids.h"
#include "programs/common/core/program_arguments.h"

namespace gw::programs::word {

// The ProgID the program answers to; --prog-id adds more.
inline constexpr std::string_view kProgId = kWordProcessorProgId;

struct ProgramArguments {
  std::optional<std::string> text;  // TEXT.txt or DOC.docx; no document without it
  // --select START:END: positions in characters (UTF-16 units) from 0, START <= END.
  std::optional<std::pair<std::int64_t, std::int64_t>> select;
  std::vector<std::string> progIds;  // --prog-id ID: further ProgIDs it answers to
  bool withoutOwnProgId = false;     // --without-own-prog-id: answers to those alone
  bool help = false;
};

// The arguments after the program name, Qt's own options left out. Raises
// programs::ArgumentError naming the fault.
ProgramArguments parseProgramArguments(const std::vector<std::string>& args);

std::string programUsage();

}  // namespace gw::programs::word
