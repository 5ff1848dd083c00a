// The command line of gridwell-standin-server: which stand-in applications to serve on the
// session bus, with which documents, selections and picks.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace gw::standinserver {

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ServerArguments {
  bool sheet = false;                               // --sheet [BOOK.xlsx] or --new-sheet
  std::optional<std::string> workbook;              // the workbook (a new one when absent)
  std::optional<std::string> range;                 // --range B3:D5
  std::optional<std::string> text;                  // --text DOC.txt|DOC.docx
  std::optional<std::pair<long, long>> selectSpan;  // --select START:END
  bool cad = false;                                 // --cad or --drawing
  std::optional<std::string> drawing;               // --drawing IN.dxf
  std::vector<std::pair<double, double>> picks;     // --pick X,Y
  std::vector<std::string> progIds;                 // --prog-id ID
  bool help = false;
};

ServerArguments parseServerArguments(const std::vector<std::string>& args);
std::string serverUsage();

}  // namespace gw::standinserver
