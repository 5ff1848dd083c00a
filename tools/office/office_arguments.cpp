/*
 * Declares the gridwell-office command line with CLI11 and reads it into OfficeArguments. declare
 * is the one place the options are set up, and both the help text and the parse build an App
 * through it, so the two always agree. While CLI11 parses, the option callbacks fill
 * OfficeArguments and raise UsageError. parseOfficeArguments then checks what CLI11 left over and
 * the options that need a FILE. characterSpan reads --select's START:END form for texts.
 */
#include "tools/office/office_arguments.h"

#include <charconv>

#include "platform/command_line/parser_words.h"

namespace gw::office {

namespace {

// The whole text must be a base-10 number: "12" gives 12, while "", "12a" and "+3" fail. A leading
// '-' is accepted, so "-3" gives -3, which characterSpan then rejects.
bool whole(std::string_view text, long& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

namespace {

// Each option declared once, with the text --help shows for it.
void declare(CLI::App& app, OfficeArguments& out) {
  app.name("gridwell-office");
  app.description(
      "gridwell-office: LibreOffice started for Gridwell.\n"
      "\n"
      "Starts LibreOffice so that Gridwell reaches it as the running spreadsheet (Calc) and word\n"
      "processor (Writer), opens FILE in it and selects. LibreOffice accepts Gridwell on the "
      "pipe\n"
      "named by GRIDWELL_OFFICE_PIPE (default gridwell-office). gridwell-office runs until\n"
      "LibreOffice ends; ended itself (Ctrl-C, a termination), it ends LibreOffice too. When a\n"
      "LibreOffice already accepts on the pipe, FILE is opened in that one and gridwell-office\n"
      "ends at once.");
  app.footer(
      "Exit status: 0 LibreOffice ended (or the file was opened in a running one); 1 it could "
      "not\n"
      "be started, or the file not opened or selected in; 2 a usage error.");
  app.set_help_flag("-h,--help", "this text");
  // Without allow_extras, CLI11 would reject surplus words with its own message. With it, they
  // reach remaining() and get this program's wording.
  app.allow_extras();  // told apart in parseOfficeArguments, in the program's own words
  app.get_formatter()->column_width(24);
  app.get_formatter()->label("Positionals", "Arguments");
  app.add_option_function<std::string>(
         "FILE",
         [&out](const std::string& file) {
           // A FILE that starts with '-' is an option CLI11 did not know, and it is reported as
           // such, not opened.
           if (file.front() == '-') throw UsageError("unknown argument '" + file + "'");
           out.file = file;
         },
         "the workbook or text to open")
      ->type_name("");
  app.add_option_function<std::string>(
         "--select",
         [&out](const std::string& what) {
           if (what.empty()) throw UsageError("--select needs a range or START:END");
           out.select = what;
         },
         "a workbook: select RANGE of its active sheet (B2:D7, B:D,\n"
         "3:5); a text: select characters START up to END (counted\n"
         "from 0)")
      ->option_text("RANGE|START:END")
      ->trigger_on_parse();
  app.add_option_function<std::string>(
         "--profile",
         [&out](const std::string& folder) {
           if (folder.empty()) throw UsageError("--profile needs a folder");
           out.profile = folder;
         },
         "LibreOffice's user profile folder (default: the user's own)")
      ->option_text("DIR")
      ->trigger_on_parse();
  // disable_flag_override makes CLI11 refuse a value given to the flag, such as --force=false, so
  // the flag can only set force.
  app.add_flag_callback(
         "--force", [&out] { out.force = true; },
         "open FILE even when a LibreOffice lock file (.~lock.FILE#)\n"
         "says another LibreOffice has it open, or one that was killed\n"
         "did; the lock file is removed (without --force: an error\n"
         "naming it)")
      ->disable_flag_override()
      ->trigger_on_parse();
}

}  // namespace

// The App and the OfficeArguments here are throwaway. They exist only because declare's callbacks
// need a target to write into.
std::string officeHelp() {
  CLI::App app;
  OfficeArguments out;
  declare(app, out);
  return app.help();
}

OfficeArguments parseOfficeArguments(const std::vector<std::string>& args) {
  OfficeArguments out;
  CLI::App app;
  declare(app, out);
  // out.help receives what parseOrRaise returns. When help was asked for, the checks that follow
  // are skipped and the caller prints the help.
  out.help = command_line::parseOrRaise<UsageError>(app, args, command_line::wordedAsArgument);
  if (out.help) return out;
  // FILE takes one value, so a second file name lands here. The error then quotes both names; a
  // leftover word starting with '-' is reported as an unknown option instead.
  const std::vector<std::string> left = app.remaining();
  if (!left.empty()) {
    const std::string& a = left.front();
    if (!a.empty() && a.front() == '-') throw UsageError("unknown argument '" + a + "'");
    throw UsageError("one file at a time: '" + out.file.value_or("") + "' and '" + a + "'");
  }
  // --select and --force both act on the opened document, so each one without FILE is a usage
  // error.
  if (out.select && !out.file) throw UsageError("--select needs a FILE to select in");
  if (out.force && !out.file) throw UsageError("--force needs a FILE to open");
  return out;
}

// The text is split at its first colon: "3:7" gives (3, 7), while "7:3", ":5", "-1:2" and "3:4:5"
// all give nullopt. In "3:4:5" the second part is "4:5", which is not a whole number.
std::optional<std::pair<long, long>> characterSpan(const std::string& text) {
  const std::size_t colon = text.find(':');
  long start = 0, end = 0;
  if (colon == std::string::npos || !whole(std::string_view(text).substr(0, colon), start) ||
      !whole(std::string_view(text).substr(colon + 1), end) || start < 0 || end < start)
    return std::nullopt;
  return std::make_pair(start, end);
}

}  // namespace gw::office
