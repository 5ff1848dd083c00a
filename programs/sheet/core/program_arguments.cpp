/*
 * Builds the gridwell-sheet command line from one declaration, `declare`, which both parsing and
 * help use, so the help text lists exactly the options that are parsed. Each public function makes
 * its own ProgramCommandLine. Parsing writes the results into a ProgramArguments through the
 * references and lambdas that `declare` binds to it.
 */
#include "programs/sheet/core/program_arguments.h"

#include "platform/automation_error.h"

namespace gw::programs::sheet {

namespace {

// Declares the options into `line`, read into `out`.
void declare(programs::ProgramCommandLine& line, ProgramArguments& out) {
  line.document(out.book, "BOOK.xlsx", "workbook",
                "the workbook to open (a new workbook without it)");
  line.option("--select", "RANGE",
              "selects an A1 range of the active sheet at start: B2:D7,\n"
              "B:D, 3:5, or several areas separated by commas (B2:C3,E5)",
              [&out](const std::string& range) {
                // parseAddress reports a bad range as AutomationError, and this turns it into an
                // ArgumentError that names the option and the text given while keeping the
                // parser's own reason.
                try {
                  out.select = gw::sheet::parseAddress(range);
                } catch (const AutomationError& e) {
                  throw programs::ArgumentError("--select takes an A1 range such as B2:D7, not '" +
                                                range + "' (" + e.what() + ")");
                }
              });
  // Binds --prog-id and --without-own-prog-id to out.progIds and out.withoutOwnProgId; the
  // remaining arguments are passed through to progIds as they stand.
  line.progIds(out.progIds, out.withoutOwnProgId, kProgId, "Excel.Application.11");
}

const char* const kAbout = "the stand-in spreadsheet program with a window.";

std::string closing() {
  return "The workbook is the running spreadsheet application of automation callers: its "
         "selection is\n"
         "the one the user makes with the mouse and the keyboard, and what callers write appears "
         "as it\n"
         "is written. Click, drag, Shift+click or Shift+arrow keys select; Ctrl+click adds an "
         "area;\n"
         "clicking a row or column header selects whole rows or columns; Ctrl+A selects the "
         "sheet.\n"
         "Typing into the bar above the grid and Enter writes the active cell.\n" +
         programs::servingUsage(kProgId) +
         "Qt's own options (-platform offscreen, ...) are taken as well.";
}

}  // namespace

ProgramArguments parseProgramArguments(const std::vector<std::string>& args) {
  ProgramArguments out;
  programs::ProgramCommandLine line("gridwell-sheet", kAbout, closing());
  declare(line, out);
  // By the time parse returns, the declared options have already written into `out`; only the help
  // flag comes back as a value.
  out.help = line.parse(args);
  return out;
}

std::string programUsage() {
  // A ProgramArguments is needed only because `declare` binds every option to one; nothing is read
  // from it, and it is thrown away with `line`.
  ProgramArguments out;
  programs::ProgramCommandLine line("gridwell-sheet", kAbout, closing());
  declare(line, out);
  return line.help();
}

}  // namespace gw::programs::sheet
