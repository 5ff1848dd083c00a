// The command line of gridwell-office.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace gw::office {

struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct OfficeArguments {
  std::optional<std::string> file;
  // A range of a workbook's active sheet (B2:D7, B:D, 3:5) or START:END characters of a text.
  std::optional<std::string> select;
  // LibreOffice's user profile folder; the user's own when not given.
  std::optional<std::string> profile;
  // Opens a document whose LibreOffice lock file stands in the way (tools/office/lock_file.h).
  bool force = false;
  bool help = false;
};

// Raises UsageError for an unknown or incomplete argument.
OfficeArguments parseOfficeArguments(const std::vector<std::string>& args);

// START:END with 0 <= START <= END, or nullopt.
std::optional<std::pair<long, long>> characterSpan(const std::string& text);

// The text --help prints.
std::string officeHelp();

}  // namespace gw::office
