/*
 * Turns the tool's arguments into a CommandLine, or raises UsageError with a message naming the
 * flag or verb at fault. parseCommandLine looks at the verb first: help returns at once, while
 * call and manual take their words by hand because a word like "--live" is an argument there. The
 * three conversion verbs go through a CLI::App that Declarations builds, one subcommand per verb
 * plus the common flags on the app itself. Each flag's callback writes into the shared CommandLine
 * as it is met. After the parse, refuseLeftOver and checkConversion reject stray words and
 * combinations no conversion can run. usageText builds the same declarations only to render the
 * help.
 */
#include "tools/cli/command_line.h"

#include <charconv>
#include <cmath>
#include <map>

#include "automation/control_names.h"
#include "platform/command_line/parser_words.h"
#include "platform/message_text.h"
#include "standins/sheet/cell_address.h"

namespace gw::cli {

namespace {

// The verb word for each Command; used both to name the subcommands and in messages. Help maps to
// "--help", and a value outside the enum falls through to "?".
const char* commandName(Command c) {
  switch (c) {
    case Command::ExcelToCad:
      return "excel2cad";
    case Command::CadToExcel:
      return "cad2excel";
    case Command::WordToCad:
      return "word2cad";
    case Command::Manual:
      return "manual";
    case Command::Call:
      return "call";
    case Command::Help:
      return "--help";
  }
  return "?";
}

// std::from_chars accepts no leading '+', so one is dropped first. The whole text must be consumed
// and the value finite: "1e" stops early and is refused, and "inf" or "nan" fail isfinite. A lone
// "+" leaves an empty view and is refused.
bool parseDouble(std::string_view text, double& out) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && ec == std::errc() && ptr == text.data() + text.size() &&
         std::isfinite(out);
}

// Unlike parseDouble, a leading '+' is not stripped, so "+5" is refused. Negative numbers pass
// here; each caller checks its own range.
bool parseLong(std::string_view text, long& out) {
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && ec == std::errc() && ptr == text.data() + text.size();
}

// Splits at the first comma: "0,100" gives x=0, y=100. With "1,2,3" the second half "2,3" is not
// consumed to its end, so it is refused.
PickPoint parsePick(const std::string& value) {
  std::size_t comma = value.find(',');
  PickPoint p;
  if (comma == std::string::npos || !parseDouble(std::string_view(value).substr(0, comma), p.x) ||
      !parseDouble(std::string_view(value).substr(comma + 1), p.y)) {
    throw UsageError("--pick takes X,Y in drawing units, e.g. --pick 0,100 (got " +
                     quotedValue(value) + ")");
  }
  return p;
}

// "3:7" gives {3, 7}, and "5:5" an empty span. "-1:2" and "7:3" are refused, as is a missing
// colon.
std::pair<long, long> parseSpan(const std::string& value) {
  std::size_t colon = value.find(':');
  long start = 0, end = 0;
  if (colon == std::string::npos || !parseLong(std::string_view(value).substr(0, colon), start) ||
      !parseLong(std::string_view(value).substr(colon + 1), end) || start < 0 || end < start) {
    throw UsageError("--select takes START:END character positions with START <= END (got " +
                     quotedValue(value) + ")");
  }
  return {start, end};
}

// A border width: the CAD program takes no negative segment width.
std::string checkedWidth(const std::string& value) {
  // The text is returned as given, not the parsed number, so the setting keeps the user's
  // spelling.
  double d;
  if (!parseDouble(value, d) || d < 0) {
    throw UsageError("--border-widths takes widths of 0 or more (got " + quotedValue(value) + ")");
  }
  return value;
}

// The text and width factors: the layouts multiply and divide by them, so that values near 0
// or beyond a hundred give texts of no size or of no finite size. The bounds are those of a
// CAD program's width factor.
constexpr double kLeastFactor = 0.01;
constexpr double kMostFactor = 100.0;

std::string checkedFactor(const char* flag, const std::string& value) {
  double d;
  // Both bounds are inclusive: 0.01 and 100 are accepted, 0.009 and 100.5 are not.
  if (!parseDouble(value, d) || d < kLeastFactor || d > kMostFactor) {
    throw UsageError(std::string(flag) + " takes a number from 0.01 to 100 (got " +
                     quotedValue(value) + ")");
  }
  return value;
}

// A row or column of the sheet, 1 to `most`.
std::string checkedIndex(const char* flag, const std::string& value, long most) {
  long n;
  // Zero, negative and non-numeric values are all refused; the message quotes `most` as the upper
  // bound.
  if (!parseLong(value, n) || n < 1 || n > most) {
    throw UsageError(std::string(flag) + " takes a whole number from 1 to " + std::to_string(most) +
                     " (got " + quotedValue(value) + ")");
  }
  return value;
}

// Maps a word to the item index the option control takes. On a miss, the known words are listed in
// std::map order. For --align that gives "center, centre, left, right", since "center" sorts
// before "centre".
std::string chooseIndex(const char* flag, const std::string& value,
                        const std::map<std::string, std::string>& choices) {
  auto it = choices.find(value);
  if (it == choices.end()) {
    std::string known;
    for (const auto& [word, index] : choices) known += (known.empty() ? "" : ", ") + word;
    throw UsageError(std::string(flag) + " takes one of " + known + " (got " + quotedValue(value) +
                     ")");
  }
  return it->second;
}

void addSetting(CommandLine& line, const std::string& text) {
  // Splits at the first '=': "A=b=c" gives name "A" and value "b=c", and "A=" gives an empty
  // value. Only a missing name ("=x") or a missing '=' is refused.
  std::size_t eq = text.find('=');
  if (eq == std::string::npos || eq == 0) {
    throw UsageError("--set takes NAME=VALUE, e.g. --set EditThin=0.3 (got " + quotedValue(text) +
                     ")");
  }
  line.settings.emplace_back(text.substr(0, eq), text.substr(eq + 1));
}

void addBorderWidths(CommandLine& line, const std::string& value) {
  // Requires exactly two commas. When the first find fails, the second search starts at npos and
  // fails too. For "0,0.15,0.2", a=1 and b=6, so the pieces are "0", "0.15" and "0.2". An empty
  // piece such as in "0,,1" fails checkedWidth.
  std::size_t a = value.find(','), b = value.find(',', a == std::string::npos ? a : a + 1);
  if (a == std::string::npos || b == std::string::npos || value.find(',', b + 1) != value.npos) {
    throw UsageError("--border-widths takes THIN,MEDIUM,THICK, e.g. 0,0.15,0.2 (got " +
                     quotedValue(value) + ")");
  }
  // The check box that enables border widths is appended first, then the three widths in thin,
  // medium, thick order.
  line.settings.emplace_back(automation::controls::CBXBorderThick, "1");
  line.settings.emplace_back(automation::controls::EditThin, checkedWidth(value.substr(0, a)));
  line.settings.emplace_back(automation::controls::EditMedium,
                             checkedWidth(value.substr(a + 1, b - a - 1)));
  line.settings.emplace_back(automation::controls::EditThick, checkedWidth(value.substr(b + 1)));
}

// With --live the documents, selections and picks are those of the running programs.
void refuseDocumentFlags(const CommandLine& line) {
  // When several are given, the first in this table's order is the one reported.
  const std::pair<const char*, bool> given[] = {
      {"--sheet", !line.sheet.empty()},    {"--drawing", !line.drawing.empty()},
      {"--text", !line.text.empty()},      {"--out", !line.out.empty()},
      {"--range", line.range.has_value()}, {"--select", line.selectSpan.has_value()},
      {"--pick", !line.picks.empty()},     {"--cad-version", line.cadVersion.has_value()},
  };
  for (const auto& [flag, present] : given) {
    if (present) {
      throw UsageError(std::string(flag) +
                       " does not go with --live: the documents, selection and picks are those "
                       "of the running programs");
    }
  }
}

// A run on documents attaches to its own stand-ins: no ProgID to choose.
void refuseProgIdsWithoutLive(const CommandLine& line) {
  const std::pair<const char*, bool> given[] = {
      {"--cad-progid", !line.cadProgId.empty()},
      {"--sheet-progid", !line.sheetProgId.empty()},
      {"--word-progid", !line.wordProgId.empty()},
  };
  for (const auto& [flag, present] : given) {
    if (present) {
      throw UsageError(std::string(flag) +
                       " goes with --live: a run on documents attaches to stand-ins of its own");
    }
  }
}

// What a conversion needs whatever its flags.
void checkConversion(const CommandLine& line) {
  // The order matters: the --progress/--quiet clash is reported before any document check. A
  // --live run returns before --out and the input documents are required.
  if (line.progress && line.quiet) throw UsageError("--progress and --quiet exclude each other");
  if (!line.live) refuseProgIdsWithoutLive(line);
  if (line.live) {
    refuseDocumentFlags(line);
    return;
  }
  if (line.out.empty()) throw UsageError("--out is required");
  if (line.command == Command::ExcelToCad && line.sheet.empty()) {
    throw UsageError("excel2cad needs --sheet BOOK.xlsx");
  }
  if (line.command == Command::CadToExcel && line.drawing.empty()) {
    throw UsageError("cad2excel needs --drawing IN.dxf");
  }
  if (line.command == Command::WordToCad && line.text.empty()) {
    throw UsageError("word2cad needs --text DOC.txt or DOC.docx");
  }
}

// A member path: names separated by dots, none empty.
std::vector<std::string> memberPath(const std::string& text) {
  // "ActiveDocument.Name" gives {"ActiveDocument", "Name"}. An empty text, a leading or trailing
  // dot, or "a..b" all yield an empty member and are refused.
  std::vector<std::string> members;
  std::size_t start = 0;
  for (;;) {
    const std::size_t dot = text.find('.', start);
    // With no further dot, substr(start, npos) takes the rest of the text.
    members.push_back(text.substr(start, dot == std::string::npos ? dot : dot - start));
    if (members.back().empty()) {
      throw UsageError("call takes MEMBER[.MEMBER...], such as ActiveDocument.Name (got " +
                       quotedValue(text) + ")");
    }
    if (dot == std::string::npos) return members;
    start = dot + 1;
  }
}

// call PROGID MEMBER[.MEMBER...] [ARG...]: the words after the verb, taken as given.
void readCall(CommandLine& line, const std::vector<std::string>& words) {
  // The ProgID and member path are required; any further words, flags included, become call
  // arguments verbatim.
  if (words.size() < 2) {
    throw UsageError(
        "call takes PROGID MEMBER[.MEMBER...] [ARG...], such as "
        "call AutoCAD.Application ActiveDocument.Name");
  }
  line.command = Command::Call;
  line.callProgId = words[0];
  if (line.callProgId.empty()) throw UsageError("call needs a ProgID");
  line.callMembers = memberPath(words[1]);
  line.callArguments.assign(words.begin() + 2, words.end());
}

// manual OUT.doc
void readManual(CommandLine& line, const std::vector<std::string>& words) {
  // rfind("--", 0) == 0 tests for a leading "--", so "manual --live" is refused rather than taken
  // as the output name.
  if (words.size() != 1 || words[0].rfind("--", 0) == 0) {
    throw UsageError("manual takes one argument, the document to write: manual OUT.doc");
  }
  line.command = Command::Manual;
  line.out = words[0];
}

// The help's layout: the usage line with the verb first, each verb's synopsis and what it does,
// then the flags of each verb under a heading of its own (which the manual page keeps as a
// section).
class VerbsFirst : public CLI::Formatter {
 public:
  // The usage line is fixed to "NAME VERB [OPTIONS]"; CLI11's own usage text is ignored.
  std::string make_usage(const CLI::App* app, std::string) const override {
    return "Usage: " + app->get_name() + " VERB [OPTIONS]\n";
  }

  std::string make_subcommands(const CLI::App* app, CLI::AppFormatMode) const override {
    std::string out = "\nVerbs:";
    for (const CLI::App* verb : app->get_subcommands({})) {
      // The description's first line is the synopsis after the verb, the others what it does.
      std::string text = verb->get_description();
      // Indents each line after the first by inserting four spaces after its newline. The next
      // search starts just past that newline, so it finds the following line break.
      for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
        text.insert(at + 1, "    ");
      out += "\n  " + app->get_name() + " " + verb->get_name() + " " + text + "\n";
    }
    // Only options with a named group are listed, which leaves out each verb's help flag and the
    // hidden "stray" option. Free-form verbs declare no other options, so they get no section.
    for (const CLI::App* verb : app->get_subcommands({})) {
      const std::vector<const CLI::Option*> flags = verb->get_options([verb](const CLI::Option* o) {
        return !o->get_group().empty() && o != verb->get_help_ptr();
      });
      if (flags.empty()) continue;
      out += "\n" + verb->get_name() + " options:\n";
      for (const CLI::Option* flag : flags) out += make_option(flag, false);
    }
    return out;
  }
};

// Every flag of the tool, each declared once with its help text. Values are read as each flag
// is met, so that the option controls keep the order of the command line.
class Declarations {
 public:
  // Holds references to the app and the CommandLine, so both must outlive the parse; flag
  // callbacks write into line_.
  Declarations(CLI::App& app, CommandLine& line) : app_(app), line_(line) {}

  void declare() {
    app_.name("gridwell-cli");
    app_.description(
        "gridwell-cli: moves tables between spreadsheets, drawings and texts.\n"
        "The options below go with every conversion verb, each verb's own after it.");
    app_.set_help_flag("-h,--help", "this text");
    // At most one verb. allow_extras keeps CLI11 from failing on unknown words, so refuseLeftOver
    // can word the error itself.
    app_.require_subcommand(0, 1);
    app_.allow_extras();  // what no verb takes is told apart in refuseLeftOver()
    app_.formatter(std::make_shared<VerbsFirst>());
    app_.get_formatter()->column_width(34);
    app_.footer(kFooter);

    CLI::App* excel = conversion(Command::ExcelToCad,
                                 "--sheet BOOK.xlsx [--range B3:D5] [--drawing IN.dxf] --out "
                                 "OUT.dxf\n                     --pick X,Y --pick X,Y [options]\n"
                                 "Draws the selected range of the workbook's active sheet (its "
                                 "saved selection, or --range)\n"
                                 "into the rectangle picked in the drawing (a new drawing "
                                 "without --drawing).");
    CLI::App* cad = conversion(Command::CadToExcel,
                               "--drawing IN.dxf [--sheet IN.xlsx] --out OUT.xlsx\n"
                               "                     --pick X,Y --pick X,Y [options]\n"
                               "Rebuilds a table from the TEXT and MTEXT entities crossing the "
                               "picked window and writes it\n"
                               "into the active sheet (a new workbook without --sheet).");
    CLI::App* word =
        conversion(Command::WordToCad,
                   "--text DOC.txt|DOC.docx [--select START:END] [--drawing "
                   "IN.dxf]\n                    --out OUT.dxf --pick X,Y --pick X,Y [options]\n"
                   "Lays the selected text (all of it without --select) out as "
                   "rows of single-line texts\n"
                   "filling the picked rectangle.");
    declareDocuments(excel, cad, word);
    for (CLI::App* sheetVerb : {excel, cad}) {
      progIdFlag(sheetVerb, "--sheet-progid",
                 "with --live: the one ProgID to attach the spreadsheet by\n"
                 "(by default Excel.Application and its versions, then\n"
                 "those of compatible programs)",
                 line_.sheetProgId);
    }
    progIdFlag(word, "--word-progid",
               "with --live: the one ProgID to attach the word processor\n"
               "by (by default Word.Application, then those of\n"
               "compatible programs)",
               line_.wordProgId);
    declareExcelFlags(excel);
    declareCadFlags(cad);
    declareWordFlags(word);
    declareCommonFlags();
    declareCall();
    declareManual();
  }

  // The first argument the parse did not take, with why; raises UsageError.
  void refuseLeftOver() const {
    // Words left over (subcommands included) are preferred; otherwise the first stray positional
    // is used. "--zoom=fill" is cut back to "--zoom" before the lookup.
    const std::vector<std::string> left = app_.remaining(true);
    if (left.empty() && strays_.empty()) return;
    const std::string first = left.empty() ? strays_.front() : left.front();
    std::string name = first;
    if (std::size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos)
      name.resize(eq);
    // A flag that another conversion declares gets a sharper message. For example, cad2excel with
    // --zoom gives "--zoom does not belong to cad2excel". Anything else is an unknown option.
    if (!name.empty() && name.front() == '-' && name != "--" && name != "-") {
      for (const auto& [command, app] : conversions_) {
        if (command != line_.command && app->get_option_no_throw(name)) {
          throw UsageError(name + " does not belong to " + commandName(line_.command));
        }
      }
    }
    throw UsageError("unknown option " + quotedValue(name));
  }

 private:
  static constexpr const char* kFooter =
      "OUT may be the input document of its own kind (--drawing for a drawing, --sheet for a\n"
      "workbook), which is then replaced in one step; never another input.\n"
      "\n"
      "Exit status: 0 converted and OUT written (with --live: converted in the running "
      "programs);\n"
      "1 the conversion ended with an error (its text on stderr); 2 a usage error; 3 ended "
      "without\n"
      "converting (pick aborted, cancelled or Ctrl-C, nothing selected). OUT is written only with\n"
      "status 0. call: 0 answered, 1 the automation error's text on stderr, 2 a usage error.";

  CLI::App* conversion(Command command, const std::string& description) {
    // Unknown flags in the verb pass up to the parent app through fallthrough, where the common
    // flags are declared.
    CLI::App* sub = app_.add_subcommand(commandName(command), description);
    sub->group("Verbs");
    sub->fallthrough();  // the flags every conversion takes are the tool's own
    // Known before the verb's flags are read, for the messages that name the verb.
    sub->preparse_callback([this, command](std::size_t) { line_.command = command; });
    // Words that are no flag; kept out of the help, refused after the parse.
    sub->add_option("stray", strays_)->group("")->allow_extra_args();
    // Recorded so refuseLeftOver can check which other verb owns a misplaced flag.
    conversions_.emplace_back(command, sub);
    return sub;
  }

  using Take = std::function<void(const std::string&)>;

  // A flag with a value (shown in the help as `value`), read each time it is given.
  CLI::Option* valued(CLI::App* app, const std::string& name, const std::string& value,
                      const std::string& help, Take take) {
    // trigger_on_parse runs the callback at each occurrence as it is parsed. Repeated --pick
    // values and the settings from --options, --set and verb flags therefore keep command-line
    // order.
    return app
        ->add_option_function<std::string>(name, std::move(take), help)

        ->option_text(value)
        ->trigger_on_parse();
  }

  // A flag without a value; "--flag=VALUE" is refused.
  CLI::Option* flag(CLI::App* app, const std::string& name, const std::string& help,
                    std::function<void()> take) {
    // disable_flag_override makes "--flag=VALUE" an error instead of setting the flag from the
    // value.
    return app
        ->add_flag_callback(name, std::move(take), help)

        ->disable_flag_override()
        ->trigger_on_parse();
  }

  // A flag that checks one check box of the option controls.
  std::function<void()> checked(const char* name) {
    // Captures the control name pointer; the names come from automation::controls.
    return [this, name] { line_.settings.emplace_back(name, "1"); };
  }

  void declareDocuments(CLI::App* excel, CLI::App* cad, CLI::App* word) {
    // Each flag's callback writes straight into its CommandLine field by reference. The same flag
    // name, like --drawing, is declared separately per verb with its own help text.
    auto into = [](std::string& field) { return [&field](const std::string& v) { field = v; }; };
    valued(excel, "--sheet", "BOOK.xlsx", "the workbook to read", into(line_.sheet));
    valued(cad, "--sheet", "IN.xlsx", "the workbook to write into", into(line_.sheet));
    valued(word, "--text", "DOC.txt|DOC.docx", "the text or DOCX document to lay out",
           into(line_.text));
    valued(excel, "--range", "B3:D5", "the range to draw instead of the saved selection",
           [this](const std::string& v) { line_.range = v; });
    valued(word, "--select", "START:END", "the characters to lay out, counted from 0",
           [this](const std::string& v) { line_.selectSpan = parseSpan(v); });
    valued(excel, "--drawing", "IN.dxf", "the drawing to draw into", into(line_.drawing));
    valued(cad, "--drawing", "IN.dxf", "the drawing to read", into(line_.drawing));
    valued(word, "--drawing", "IN.dxf", "the drawing to draw into", into(line_.drawing));
  }

  // --cad-progid, --sheet-progid, --word-progid: given once, not empty.
  void progIdFlag(CLI::App* app, const std::string& name, const std::string& help,
                  std::string& into) {
    // Captures `into` by reference. Being non-empty is what marks a repeat, and an empty ProgID is
    // refused before it is stored.
    valued(app, name, "PROGID", help, [name, &into](const std::string& v) {
      if (!into.empty()) throw UsageError(name + " may be given once");
      if (v.empty()) throw UsageError(name + " needs a ProgID, such as ZWCAD.Application");
      into = v;
    });
  }

  void declareExcelFlags(CLI::App* excel) {
    valued(excel, "--zoom", "fill|ratio",
           "fill the picked rectangle, or keep the sheet's aspect ratio",
           [this](const std::string& v) {
             // fill maps to radio index 0 and ratio to 1.
             line_.settings.emplace_back(automation::controls::RGSizeZoomMode,
                                         chooseIndex("--zoom", v, {{"fill", "0"}, {"ratio", "1"}}));
           });
    flag(excel, "--border-colours", "draw borders in their sheet colours",
         checked(automation::controls::CBXBorderColor));
    valued(excel, "--border-widths", "T,M,K",
           "draw thin, medium and thick borders with these widths",
           [this](const std::string& v) { addBorderWidths(line_, v); });
    flag(excel, "--font-sizes", "distinguish text sizes",
         checked(automation::controls::CBXFontSize));
    // The excel verb's factors go to its own tab's controls; declareWordFlags passes the word
    // tab's controls under the same flag names.
    factors(excel, automation::controls::CBXFillFactorExcel,
            automation::controls::CBXWtoHFactorExcel);
  }

  void declareWordFlags(CLI::App* word) {
    factors(word, automation::controls::CBXFillFactorWord, automation::controls::CBXWtoHFactorWord);
  }

  // --text-fill and --text-width: the same flags set the factors of the verb's own tab.
  void factors(CLI::App* app, const char* fill, const char* width) {
    valued(app, "--text-fill", "F", "text fill factor, 0.01 to 100 (larger means bigger text)",
           [this, fill](const std::string& v) {
             line_.settings.emplace_back(fill, checkedFactor("--text-fill", v));
           });
    valued(app, "--text-width", "F", "text width-to-height factor, 0.01 to 100",
           [this, width](const std::string& v) {
             line_.settings.emplace_back(width, checkedFactor("--text-width", v));
           });
  }

  void declareCadFlags(CLI::App* cad) {
    // The help text states the bounds; the check itself uses the sheet constants.
    valued(cad, "--start-column", "N", "the sheet column the table starts at, 1 to 16384",
           [this](const std::string& v) {
             line_.settings.emplace_back(automation::controls::EditCs,
                                         checkedIndex("--start-column", v, sheet::kMaxColumns));
           });
    valued(cad, "--start-row", "N", "the sheet row the table starts at, 1 to 1048576",
           [this](const std::string& v) {
             line_.settings.emplace_back(automation::controls::EditRs,
                                         checkedIndex("--start-row", v, sheet::kMaxRows));
           });
    valued(cad, "--align", "left|centre|right", "horizontal alignment of the table range",
           [this](const std::string& v) {
             // "centre" and "center" are synonyms mapping to the same index.
             line_.settings.emplace_back(
                 automation::controls::ComboBoxH,
                 chooseIndex("--align", v,
                             {{"left", "0"}, {"centre", "1"}, {"center", "1"}, {"right", "2"}}));
           });
    valued(cad, "--valign", "top|centre|bottom", "vertical alignment of the table range",
           [this](const std::string& v) {
             line_.settings.emplace_back(
                 automation::controls::ComboBoxV,
                 chooseIndex("--valign", v,
                             {{"top", "0"}, {"centre", "1"}, {"center", "1"}, {"bottom", "2"}}));
           });
    flag(cad, "--fit-columns", "best-fit column widths", checked(automation::controls::CBAutoCols));
    flag(cad, "--fit-rows", "best-fit row heights", checked(automation::controls::CBAutoRows));
    valued(cad, "--grid", "lines|texts",
           "cells from the table's lines (the default; from the texts\n"
           "where the window holds fewer than two lines each way), or\n"
           "from the texts' positions alone",
           [this](const std::string& v) {
             // lines checks the grid-lines box ("1") and texts clears it ("0").
             line_.settings.emplace_back(
                 automation::controls::CBGridLines,
                 chooseIndex("--grid", v, {{"lines", "1"}, {"texts", "0"}}));
           });
  }

  // The flags of every conversion, the tool's own: a verb hands them on (fallthrough).
  void declareCommonFlags() {
    // Declared on the app itself rather than on a verb; each conversion verb reaches them through
    // fallthrough.
    valued(&app_, "--out", "OUT", "the document to write",
           [this](const std::string& v) { line_.out = v; });
    valued(&app_, "--pick", "X,Y",
           "answers the next pick in order: the first point, then the\n"
           "corner (again while a corner is refused). When the picks\n"
           "run out the pick is aborted.",
           [this](const std::string& v) { line_.picks.push_back(parsePick(v)); });
    valued(&app_, "--options", "FILE",
           "the option controls as an options file of the desktop\n"
           "program holds them (applied first: --set and the flags of\n"
           "the verbs change them further)",
           [this](const std::string& v) {
             // A second --options is refused, unlike --set, which may be repeated and appends each
             // time.
             if (line_.optionsFile) throw UsageError("--options may be given once");
             line_.optionsFile = v;
           });
    valued(&app_, "--set", "NAME=VALUE",
           "any option control by name: edit fields and editable combo\n"
           "boxes take text, check boxes 0 or 1, the radio group and\n"
           "drop-down lists an item index",
           [this](const std::string& v) { addSetting(line_, v); });
    valued(&app_, "--cad-version", "TEXT", "the version string the CAD program reports",
           [this](const std::string& v) { line_.cadVersion = v; });
    progIdFlag(&app_, "--cad-progid",
               "with --live: the one ProgID to attach the CAD program by\n"
               "(by default AutoCAD.Application and its versions, then\n"
               "those of compatible programs)",
               line_.cadProgId);
    flag(&app_, "--progress",
         "status texts and a progress bar on stderr even when it is no\n"
         "terminal",
         [this] { line_.progress = true; });
    flag(&app_, "--quiet", "neither", [this] { line_.quiet = true; });
    flag(&app_, "--stats",
         "after the run, a line on stderr for each application it\n"
         "called: \"Excel.Application: 240000 calls, 0.8 s waiting\",\n"
         "the calls made into it and the time spent inside them. A\n"
         "pick counts as a call; its wait for the person is not\n"
         "counted as time.",
         [this] { line_.stats = true; });
    flag(&app_, "--live",
         "against the running programs (gridwell-cad and a spreadsheet or\n"
         "word processor serving Excel.Application or Word.Application\n"
         "on the session bus, or compatible programs in their place):\n"
         "the user's selection, the picks in the CAD program's window;\n"
         "the result stays in the programs (save it there, or with\n"
         "call). No --sheet, --drawing, --text, --out, --range,\n"
         "--select, --pick, --cad-version.",
         [this] { line_.live = true; });
  }

  // A verb whose words are taken as given (readCall, readManual): declared for its help alone,
  // since "--" or a word like "--live" is an argument of the call, not a flag.
  CLI::App* freeForm(const char* name, const std::string& description) {
    // Never parsed here: parseCommandLine handles call and manual before any CLI::App is built.
    // They exist so the help lists them.
    return app_.add_subcommand(name, description)->group("Verbs");
  }

  void declareCall() {
    freeForm("call",
             "PROGID MEMBER[.MEMBER...] [ARG...]\n"
             "One late-bound call on the running object of PROGID: each MEMBER but the last is "
             "read,\n"
             "the last is called with the ARGs (one that reads as a number is passed as a "
             "number;\n"
             "give paths in full, the program that receives them resolves them). Prints the "
             "answer:\n"
             "numbers as numbers, texts as text, an object as its kind, an array's elements.\n"
             "e.g. gridwell-cli call AutoCAD.Application ActiveDocument.SaveAs /tmp/table.dxf");
  }

  void declareManual() {
    freeForm("manual", "OUT.doc\nWrites the user manual that the program carries.");
  }

  // Shared by every flag callback; the parse fills it in place.
  CLI::App& app_;
  CommandLine& line_;
  // Pairs each conversion verb with its subcommand, in declaration order.
  std::vector<std::pair<Command, CLI::App*>> conversions_;
  // Filled by the hidden "stray" positionals of the conversion verbs.
  std::vector<std::string> strays_;
};

// Only these verbs reach the CLI11 parse; call and manual are handled by hand.
bool isConversion(const std::string& verb) {
  return verb == "excel2cad" || verb == "cad2excel" || verb == "word2cad";
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& args) {
  CommandLine line;
  // Help in any of three spellings returns a default CommandLine at once, without parsing further
  // words.
  if (args.empty()) throw UsageError("no command given");
  const std::string& verb = args.front();
  const std::vector<std::string> words(args.begin() + 1, args.end());
  if (verb == "--help" || verb == "-h" || verb == "help") return line;
  if (verb == "call") {
    // "call --help" alone returns at once; any other words go to readCall, so "--help" among them
    // is taken as an argument.
    if (words.size() == 1 && (words[0] == "--help" || words[0] == "-h")) return line;
    readCall(line, words);
    return line;
  }
  if (verb == "manual") {
    if (words.size() == 1 && words[0] == "--help") return line;
    readManual(line, words);
    return line;
  }
  if (!isConversion(verb)) throw UsageError("unknown command " + quotedValue(verb));

  // The full args, verb included, are handed to the parser, so CLI11 selects the subcommand
  // itself.
  CLI::App app;
  Declarations declarations(app, line);
  declarations.declare();
  const auto worded = [](const command_line::Refusal& refusal) {
    return refusal.option + (refusal.valueOnFlag ? " takes no value" : " needs a value");
  };
  // When parseOrRaise returns true, a fresh CommandLine is returned, dropping whatever the flag
  // callbacks had already written into line.
  if (command_line::parseOrRaise<UsageError>(app, args, worded)) return CommandLine{};
  // Runs only after the parse, since strays and remaining words are known only then. It raises
  // before checkConversion, so a stray word is reported before a missing --out.
  declarations.refuseLeftOver();
  checkConversion(line);
  return line;
}

// Builds the same declarations against a throwaway CommandLine; nothing is parsed, and All mode
// expands every verb's section.
std::string usageText() {
  CommandLine line;
  CLI::App app;
  Declarations(app, line).declare();
  return app.help("", CLI::AppFormatMode::All);
}

}  // namespace gw::cli
