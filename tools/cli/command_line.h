// The command line of gridwell-cli: which conversion, which documents, the picks and the
// option controls, checked before anything is opened.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace gw::cli {

enum class Command { ExcelToCad, CadToExcel, WordToCad, Manual, Call, Help };

// A command line that cannot be run; the message says why (exit status 2).
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct PickPoint {
  double x = 0;
  double y = 0;
};

struct CommandLine {
  Command command = Command::Help;
  std::string sheet;    // --sheet: the workbook to read (excel2cad) or to write into (cad2excel)
  std::string drawing;  // --drawing: the drawing to read (cad2excel) or to draw into
  std::string text;     // --text: the TXT or DOCX document (word2cad)
  std::string out;      // --out
  std::optional<std::string> range;                 // --range B3:D5
  std::optional<std::pair<long, long>> selectSpan;  // --select START:END
  std::vector<PickPoint> picks;                     // --pick X,Y, in order
  std::optional<std::string> optionsFile;           // --options FILE: the window's options file
  // Option controls by name and value as the window's control would hold them, in the order
  // given (the readable flags are turned into these too).
  std::vector<std::pair<std::string, std::string>> settings;
  std::optional<std::string> cadVersion;  // --cad-version
  bool progress = false;                  // --progress
  bool quiet = false;                     // --quiet
  // --stats: after the run, the calls the conversion made into each application on stderr.
  bool stats = false;
  // --live: against the running programs, not documents; the result stays in them.
  bool live = false;
  // --cad-progid, --sheet-progid, --word-progid (with --live): the one ProgID each application
  // is attached by; empty for its own and then its compatible programs'.
  std::string cadProgId;
  std::string sheetProgId;
  std::string wordProgId;

  // call PROGID MEMBER[.MEMBER...] [ARG...]
  std::string callProgId;
  std::vector<std::string> callMembers;
  std::vector<std::string> callArguments;
};

// Parses the arguments after the program name. Raises UsageError.
CommandLine parseCommandLine(const std::vector<std::string>& args);

// The text --help prints.
std::string usageText();

}  // namespace gw::cli
