// The command line of the window-less stand-in servers (gridwell-standin-server on the session
// bus, gridwell-standins through COM): which stand-in applications to serve, with which
// documents, selections and picks.
#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace gw::standin_server {

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ServerArguments {
  bool sheet = false;                               // --sheet BOOK.xlsx or --new-sheet
  std::optional<std::string> workbook;              // the workbook (a new one when absent)
  std::optional<std::string> range;                 // --range B3:D5
  std::optional<std::string> text;                  // --text or --word DOC.txt|DOC.docx
  std::optional<std::pair<long, long>> selectSpan;  // --select START:END
  bool cad = false;                                 // --cad [IN.dxf] or --drawing IN.dxf
  std::optional<std::string> drawing;               // the drawing (a new one when absent)
  std::vector<std::pair<double, double>> picks;     // --pick X,Y
  std::vector<std::string> progIds;                 // --prog-id ID
  unsigned busyCalls = 0;                           // --busy N: calls put off at first
  bool help = false;
};

// The options only one of the servers takes.
struct ServerOptionSet {
  // Takes --prog-id, each checked by this (empty: --prog-id is not taken).
  std::function<bool(const std::string&)> validProgId;
  bool busy = false;  // takes --busy N
};

// Raises UsageError for an unknown, incomplete or contradicting argument.
ServerArguments parseServerArguments(const std::vector<std::string>& args,
                                     const ServerOptionSet& options);

// The text --help prints: `about` after the program's name, the options of `options`, then
// `closing`.
std::string serverHelp(const ServerOptionSet& options, const std::string& program,
                       const std::string& about, const std::string& closing);

}  // namespace gw::standin_server
