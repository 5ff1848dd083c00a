#include "programs/sheet/core/program_arguments.h"

#include "platform/automation_error.h"

namespace gw::sheetview {

ProgramArguments parseProgramArguments(const std::vector<std::string>& args) {
  ProgramArguments out;
  programs::ArgumentScanner scan(args);
  while (scan.next()) {
    if (auto range = scan.option("--select")) {
      try {
        out.select = sheet::parseAddress(*range);
      } catch (const AutomationError& e) {
        throw programs::ArgumentError("--select takes an A1 range such as B2:D7, not '" + *range +
                                      "' (" + e.what() + ")");
      }
    } else if (auto id = programs::progIdOption(scan)) {
      out.progIds.push_back(*id);
    } else if (scan.flag("--help") || scan.flag("-h")) {
      out.help = true;
    } else {
      scan.file(out.book, "workbook");
    }
  }
  return out;
}

std::string programUsage() {
  return R"(gridwell-sheet: the stand-in spreadsheet program with a window.

  gridwell-sheet [BOOK.xlsx] [--select RANGE] [--prog-id ID ...]

  BOOK.xlsx           the workbook to open (a new workbook without it)
  --select RANGE      selects an A1 range of the active sheet at start: B2:D7, B:D, 3:5, or
                      several areas separated by commas (B2:C3,E5)
)" + programs::progIdUsage(kProgId, "Excel.Application.11") +
         R"(  --help              this text

The workbook is the running spreadsheet application of automation callers: its selection is
the one the user makes with the mouse and the keyboard, and what callers write appears as it
is written. Click, drag, Shift+click or Shift+arrow keys select; Ctrl+click adds an area;
clicking a row or column header selects whole rows or columns; Ctrl+A selects the sheet.
Typing into the bar above the grid and Enter writes the active cell.
)" + programs::servingUsage(kProgId) +
         "Qt's own options (-platform offscreen, ...) are taken as well.\n";
}

}  // namespace gw::sheetview
