// The command line of gridwell-standins: which stand-in applications to serve, with which
// documents, selections and picks (the options of the stand-in programs).
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace gw::standinscom {

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct StandinsArguments {
  bool sheet = false;                               // --sheet BOOK.xlsx or --new-sheet
  std::optional<std::string> workbook;              // the workbook (a new one when absent)
  std::optional<std::string> range;                 // --range B3:D5
  std::optional<std::string> text;                  // --word DOC.txt|DOC.docx
  std::optional<std::pair<long, long>> selectSpan;  // --select START:END
  bool cad = false;                                 // --cad [IN.dxf]
  std::optional<std::string> drawing;               // the drawing (a new one when absent)
  std::vector<std::pair<double, double>> picks;     // --pick X,Y
  unsigned busyCalls = 0;                           // --busy N: calls put off at first
  bool help = false;
};

StandinsArguments parseStandinsArguments(const std::vector<std::string>& args);
std::string standinsUsage();

}  // namespace gw::standinscom
