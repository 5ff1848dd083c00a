// The command line of gridwell-sheet: the workbook to open, the range to select in it, and the
// further ProgIDs the program answers to.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prog_ids.h"
#include "programs/common/core/program_arguments.h"
#include "standins/sheet/cell_address.h"

namespace gw::programs::sheet {

// The ProgID the program answers to; --prog-id adds more.
inline constexpr std::string_view kProgId = kSpreadsheetProgId;

struct ProgramArguments {
  std::optional<std::string> book;                     // BOOK.xlsx; a new workbook without it
  std::optional<std::vector<gw::sheet::Area>> select;  // --select RANGE, on the active sheet
  std::vector<std::string> progIds;  // --prog-id ID: further ProgIDs it answers to
  bool withoutOwnProgId = false;     // --without-own-prog-id: answers to those alone
  bool help = false;                 // --help
};

// The arguments after the program name, Qt's own options left out. Raises
// programs::ArgumentError naming the fault.
ProgramArguments parseProgramArguments(const std::vector<std::string>& args);

// The text --help prints.
std::string programUsage();

}  // namespace gw::programs::sheet
