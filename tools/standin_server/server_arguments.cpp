/*
 * Turns the servers' command line into ServerArguments with CLI11. declare() registers every
 * option on a CLI::App with a callback that fills the shared ServerArguments as soon as that
 * option is parsed, and parseServerArguments() then checks the result as a whole. --prog-id and
 * --busy are declared only when the ServerOptionSet asks for them, so both servers share one
 * parser. serverHelp() declares the same options on a separate App only to render its help text.
 */
#include "tools/standin_server/server_arguments.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "platform/command_line/parser_words.h"

namespace gw::standin_server {

namespace {

// Reads a finite double from the whole of `text`. from_chars takes no leading '+', so one is
// dropped first: "+1.5" gives 1.5, while "1.5x", "" and "inf" are refused by the end check, the
// empty check or isfinite.
bool number(std::string_view text, double& out) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && ec == std::errc() && end == text.data() + text.size() &&
         std::isfinite(out);
}

// Reads a long from the whole of `text`, with no '+' allowed. A value too large for long fails
// through ec, and negative values pass here for the callers' range checks to refuse.
bool whole(std::string_view text, long& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

// Each option declared once, with the text --help shows for it; values are read as each
// option is met.
void declare(CLI::App& app, ServerArguments& out, const ServerOptionSet& options) {
  app.set_help_flag("-h,--help", "this text");
  app.allow_extras();  // told apart in parseServerArguments, in the servers' own words
  app.get_formatter()->column_width(22);
  // Declares an option taking one string value whose callback runs as soon as the option is
  // parsed, so a bad value raises UsageError at that point of the command line.
  auto valued = [&app](const std::string& name, const std::string& value, const std::string& help,
                       std::function<void(const std::string&)> take) {
    return app.add_option_function<std::string>(name, std::move(take), help)
        ->option_text(value)
        ->trigger_on_parse();
  };
  valued("--sheet", "BOOK.xlsx",
         "serves Excel.Application with this workbook (its saved\n"
         "selection, or --range on its active sheet)",
         [&out](const std::string& book) {
           out.sheet = true;
           out.workbook = book;
         });
  // --new-sheet only sets `sheet` and leaves `workbook` empty, which means a new workbook;
  // disable_flag_override refuses a value such as --new-sheet=false.
  app.add_flag_callback(
         "--new-sheet", [&out] { out.sheet = true; },
         "serves Excel.Application with a new workbook")
      ->disable_flag_override()
      ->trigger_on_parse();
  valued("--range", "B3:D5", "the range selected on the workbook's active sheet",
         [&out](const std::string& range) { out.range = range; });
  valued("--text,--word", "DOC",
         "serves Word.Application with this text, DOC.txt or\n"
         "DOC.docx (all of it selected, or --select)",
         [&out](const std::string& text) { out.text = text; });
  valued("--select", "START:END", "the characters of the text selected, counted from 0",
         [&out](const std::string& v) {
           // Example: "2:7" gives start 2 and end 7, while "5:3", "-1:4" and "1:2:3" are refused,
           // the last because "2:3" is not wholly a number.
           const std::size_t colon = v.find(':');
           long start = 0, end = 0;
           if (colon == std::string::npos || !whole(std::string_view(v).substr(0, colon), start) ||
               !whole(std::string_view(v).substr(colon + 1), end) || start < 0 || end < start)
             throw UsageError("--select takes START:END with 0 <= START <= END, not '" + v + "'");
           out.selectSpan = {start, end};
         });
  // The drawing is optional: a new one when the next argument is another option.
  valued("--cad", "[IN.dxf]",
         "serves AutoCAD.Application with a new drawing or this one;\n"
         "its picks are answered by the --pick points in order, then\n"
         "aborted",
         [&out](const std::string& drawing) {
           out.cad = true;
           // expected(0, 1) lets --cad stand without a value; an empty value means no drawing is
           // named, so a new one is served.
           if (!drawing.empty()) out.drawing = drawing;
         })
      ->expected(0, 1);
  valued("--drawing", "IN.dxf", "as --cad IN.dxf", [&out](const std::string& drawing) {
    out.cad = true;
    out.drawing = drawing;
  });
  valued("--pick", "X,Y", "answers the next pick of the CAD program", [&out](const std::string& v) {
    // Splits at the first comma: "3,-4.5" gives the point (3, -4.5), while "1,2,3" fails because
    // "2,3" is not wholly a number.
    const std::size_t comma = v.find(',');
    double x = 0, y = 0;
    if (comma == std::string::npos || !number(std::string_view(v).substr(0, comma), x) ||
        !number(std::string_view(v).substr(comma + 1), y))
      throw UsageError("--pick takes X,Y, not '" + v + "'");
    out.picks.emplace_back(x, y);
  });
  // Declared only when the server supplies a checker; otherwise --prog-id falls into the extras
  // and is reported as an unknown argument.
  if (options.validProgId) {
    valued("--prog-id", "ID",
           "a versioned ProgID answered as well, by the application\n"
           "whose ProgID it starts with (Excel.Application.16), or a\n"
           "compatible program's, by the application it stands for",
           [&out, valid = options.validProgId](const std::string& id) {
             if (!valid(id)) throw UsageError("--prog-id takes a ProgID, not '" + id + "'");
             out.progIds.push_back(id);
           });
  }
  if (options.busy) {
    valued("--busy", "N",
           "puts the first N calls off (\"retry later\"), as a busy\napplication does",
           [&out](const std::string& v) {
             long n = 0;
             // The cap of 1000000 keeps the value within unsigned before the cast.
             if (!whole(v, n) || n < 0 || n > 1000000)
               throw UsageError("--busy takes a number of calls, not '" + v + "'");
             out.busyCalls = static_cast<unsigned>(n);
           });
  }
}

}  // namespace

ServerArguments parseServerArguments(const std::vector<std::string>& args,
                                     const ServerOptionSet& options) {
  ServerArguments out;
  CLI::App app;
  declare(app, out, options);
  // Help is returned before any other check, so --help works with no application named.
  out.help = command_line::parseOrRaise<UsageError>(app, args, command_line::wordedAsArgument);
  if (out.help) return out;
  // Extras were kept by allow_extras; only the first one left is reported.
  if (const std::vector<std::string> left = app.remaining(); !left.empty())
    throw UsageError("unknown argument '" + left.front() + "'");
  if (!out.sheet && !out.text && !out.cad)
    throw UsageError("nothing to serve: give --sheet, --new-sheet, --text or --cad");
  if (out.range && !out.sheet) throw UsageError("--range belongs to --sheet");
  if (out.selectSpan && !out.text) throw UsageError("--select belongs to --text");
  if (!out.picks.empty() && !out.cad) throw UsageError("--pick belongs to --cad or --drawing");
  return out;
}

// Declares the options against a separate ServerArguments; nothing is parsed, so no callback runs
// and only the help text is used.
std::string serverHelp(const ServerOptionSet& options, const std::string& program,
                       const std::string& about, const std::string& closing) {
  ServerArguments out;
  CLI::App app(program + ": " + about, program);
  app.footer(closing);
  declare(app, out, options);
  return app.help();
}

}  // namespace gw::standin_server
