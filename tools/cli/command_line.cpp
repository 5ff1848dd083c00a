#include "tools/cli/command_line.h"

#include <charconv>
#include <cmath>
#include <map>

#include "automation/control_names.h"
#include "platform/message_text.h"
#include "standins/sheet/cell_address.h"

namespace gw::cli {

namespace {

struct Flag {
  const char* name;
  bool takesValue;
  std::vector<Command> commands;  // where it may stand
};

const std::vector<Command> kAll = {Command::ExcelToCad, Command::CadToExcel, Command::WordToCad};
const std::vector<Command> kExcel = {Command::ExcelToCad};
const std::vector<Command> kCad = {Command::CadToExcel};
const std::vector<Command> kWord = {Command::WordToCad};
const std::vector<Command> kExcelWord = {Command::ExcelToCad, Command::WordToCad};
const std::vector<Command> kDrawingIn = {Command::ExcelToCad, Command::CadToExcel,
                                         Command::WordToCad};

const std::vector<Flag>& flags() {
  static const std::vector<Flag> table = {
      {"--sheet", true, {Command::ExcelToCad, Command::CadToExcel}},
      {"--drawing", true, kDrawingIn},
      {"--text", true, kWord},
      {"--out", true, kAll},
      {"--range", true, kExcel},
      {"--select", true, kWord},
      {"--pick", true, kAll},
      {"--set", true, kAll},
      {"--options", true, kAll},
      {"--cad-version", true, kAll},
      {"--progress", false, kAll},
      {"--quiet", false, kAll},
      {"--live", false, kAll},
      {"--zoom", true, kExcel},
      {"--border-colours", false, kExcel},
      {"--border-widths", true, kExcel},
      {"--font-sizes", false, kExcel},
      {"--text-fill", true, kExcelWord},
      {"--text-width", true, kExcelWord},
      {"--start-column", true, kCad},
      {"--start-row", true, kCad},
      {"--align", true, kCad},
      {"--valign", true, kCad},
      {"--fit-columns", false, kCad},
      {"--fit-rows", false, kCad},
      {"--grid", true, kCad},
  };
  return table;
}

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

bool parseDouble(std::string_view text, double& out) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && ec == std::errc() && ptr == text.data() + text.size() &&
         std::isfinite(out);
}

bool parseLong(std::string_view text, long& out) {
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && ec == std::errc() && ptr == text.data() + text.size();
}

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
  if (!parseDouble(value, d) || d < kLeastFactor || d > kMostFactor) {
    throw UsageError(std::string(flag) + " takes a number from 0.01 to 100 (got " +
                     quotedValue(value) + ")");
  }
  return value;
}

// A row or column of the sheet, 1 to `most`.
std::string checkedIndex(const char* flag, const std::string& value, long most) {
  long n;
  if (!parseLong(value, n) || n < 1 || n > most) {
    throw UsageError(std::string(flag) + " takes a whole number from 1 to " + std::to_string(most) +
                     " (got " + quotedValue(value) + ")");
  }
  return value;
}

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

// Turns one readable flag into the option controls it stands for.
void addSettings(CommandLine& line, const std::string& flag, const std::string& value) {
  auto set = [&](const char* control, std::string v) { line.settings.emplace_back(control, v); };
  bool word = line.command == Command::WordToCad;
  if (flag == "--set") {
    std::size_t eq = value.find('=');
    if (eq == std::string::npos || eq == 0) {
      throw UsageError("--set takes NAME=VALUE, e.g. --set EditThin=0.3 (got " +
                       quotedValue(value) + ")");
    }
    line.settings.emplace_back(value.substr(0, eq), value.substr(eq + 1));
  } else if (flag == "--zoom") {
    set(controls::RGSizeZoomMode, chooseIndex("--zoom", value, {{"fill", "0"}, {"ratio", "1"}}));
  } else if (flag == "--border-colours") {
    set(controls::CBXBorderColor, "1");
  } else if (flag == "--border-widths") {
    std::size_t a = value.find(','), b = value.find(',', a == std::string::npos ? a : a + 1);
    if (a == std::string::npos || b == std::string::npos || value.find(',', b + 1) != value.npos) {
      throw UsageError("--border-widths takes THIN,MEDIUM,THICK, e.g. 0,0.15,0.2 (got " +
                       quotedValue(value) + ")");
    }
    set(controls::CBXBorderThick, "1");
    set(controls::EditThin, checkedWidth(value.substr(0, a)));
    set(controls::EditMedium, checkedWidth(value.substr(a + 1, b - a - 1)));
    set(controls::EditThick, checkedWidth(value.substr(b + 1)));
  } else if (flag == "--font-sizes") {
    set(controls::CBXFontSize, "1");
  } else if (flag == "--text-fill") {
    set(word ? controls::CBXFillFactorWord : controls::CBXFillFactorExcel,
        checkedFactor("--text-fill", value));
  } else if (flag == "--text-width") {
    set(word ? controls::CBXWtoHFactorWord : controls::CBXWtoHFactorExcel,
        checkedFactor("--text-width", value));
  } else if (flag == "--start-column") {
    set(controls::EditCs, checkedIndex("--start-column", value, sheet::kMaxColumns));
  } else if (flag == "--start-row") {
    set(controls::EditRs, checkedIndex("--start-row", value, sheet::kMaxRows));
  } else if (flag == "--align") {
    set(controls::ComboBoxH,
        chooseIndex("--align", value,
                    {{"left", "0"}, {"centre", "1"}, {"center", "1"}, {"right", "2"}}));
  } else if (flag == "--valign") {
    set(controls::ComboBoxV,
        chooseIndex("--valign", value,
                    {{"top", "0"}, {"centre", "1"}, {"center", "1"}, {"bottom", "2"}}));
  } else if (flag == "--fit-columns") {
    set(controls::CBAutoCols, "1");
  } else if (flag == "--fit-rows") {
    set(controls::CBAutoRows, "1");
  } else if (flag == "--grid") {
    set(controls::CBGridLines, chooseIndex("--grid", value, {{"lines", "1"}, {"texts", "0"}}));
  }
}

// With --live the documents, selections and picks are those of the running programs.
void refuseDocumentFlags(const CommandLine& line) {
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

// A member path: names separated by dots, none empty.
std::vector<std::string> memberPath(const std::string& text) {
  std::vector<std::string> members;
  std::size_t start = 0;
  for (;;) {
    const std::size_t dot = text.find('.', start);
    members.push_back(text.substr(start, dot == std::string::npos ? dot : dot - start));
    if (members.back().empty()) {
      throw UsageError("call takes MEMBER[.MEMBER...], such as ActiveDocument.Name (got " +
                       quotedValue(text) + ")");
    }
    if (dot == std::string::npos) return members;
    start = dot + 1;
  }
}

CommandLine parseCall(const std::vector<std::string>& args) {
  CommandLine line;
  if (args.size() == 2 && (args[1] == "--help" || args[1] == "-h")) return line;
  if (args.size() < 3) {
    throw UsageError(
        "call takes PROGID MEMBER[.MEMBER...] [ARG...], such as "
        "call AutoCAD.Application ActiveDocument.Name");
  }
  line.command = Command::Call;
  line.callProgId = args[1];
  if (line.callProgId.empty()) throw UsageError("call needs a ProgID");
  line.callMembers = memberPath(args[2]);
  line.callArguments.assign(args.begin() + 3, args.end());
  return line;
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& args) {
  CommandLine line;
  if (args.empty()) throw UsageError("no command given");
  const std::string& command = args.front();
  if (command == "--help" || command == "-h" || command == "help") return line;
  if (command == "manual") {
    if (args.size() == 2 && args[1] == "--help") return line;
    if (args.size() != 2 || args[1].rfind("--", 0) == 0) {
      throw UsageError("manual takes one argument, the document to write: manual OUT.doc");
    }
    line.command = Command::Manual;
    line.out = args[1];
    return line;
  }
  if (command == "call") return parseCall(args);
  if (command == "excel2cad")
    line.command = Command::ExcelToCad;
  else if (command == "cad2excel")
    line.command = Command::CadToExcel;
  else if (command == "word2cad")
    line.command = Command::WordToCad;
  else
    throw UsageError("unknown command " + quotedValue(command));

  for (std::size_t i = 1; i < args.size(); ++i) {
    std::string arg = args[i];
    if (arg == "--help" || arg == "-h") {
      line.command = Command::Help;
      return line;
    }
    std::string value;
    bool inlineValue = false;
    if (std::size_t eq = arg.find('=');
        arg.rfind("--", 0) == 0 && eq != std::string::npos && arg.rfind("--set", 0) != 0) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      inlineValue = true;
    }
    const Flag* flag = nullptr;
    for (const Flag& f : flags())
      if (arg == f.name) flag = &f;
    if (!flag) throw UsageError("unknown option " + quotedValue(arg));
    bool allowed = false;
    for (Command c : flag->commands) allowed |= c == line.command;
    if (!allowed) {
      throw UsageError(arg + " does not belong to " + commandName(line.command));
    }
    if (flag->takesValue && !inlineValue) {
      if (i + 1 >= args.size()) throw UsageError(arg + " needs a value");
      value = args[++i];
    } else if (!flag->takesValue && inlineValue) {
      throw UsageError(arg + " takes no value");
    }

    if (arg == "--sheet")
      line.sheet = value;
    else if (arg == "--drawing")
      line.drawing = value;
    else if (arg == "--text")
      line.text = value;
    else if (arg == "--out")
      line.out = value;
    else if (arg == "--range")
      line.range = value;
    else if (arg == "--select")
      line.selectSpan = parseSpan(value);
    else if (arg == "--pick")
      line.picks.push_back(parsePick(value));
    else if (arg == "--cad-version")
      line.cadVersion = value;
    else if (arg == "--options") {
      if (line.optionsFile) throw UsageError("--options may be given once");
      line.optionsFile = value;
    } else if (arg == "--progress")
      line.progress = true;
    else if (arg == "--live")
      line.live = true;
    else if (arg == "--quiet")
      line.quiet = true;
    else
      addSettings(line, arg, value);
  }

  if (line.progress && line.quiet) throw UsageError("--progress and --quiet exclude each other");
  if (line.live) {
    refuseDocumentFlags(line);
    return line;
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
  return line;
}

std::string usageText() {
  return R"(gridwell-cli: moves tables between spreadsheets, drawings and texts.

  gridwell-cli excel2cad --sheet BOOK.xlsx [--range B3:D5] [--drawing IN.dxf] --out OUT.dxf
                         --pick X,Y --pick X,Y [options]
      Draws the selected range of the workbook's active sheet (its saved selection, or --range)
      into the rectangle picked in the drawing (a new drawing without --drawing).
  gridwell-cli cad2excel --drawing IN.dxf [--sheet IN.xlsx] --out OUT.xlsx
                         --pick X,Y --pick X,Y [options]
      Rebuilds a table from the TEXT and MTEXT entities crossing the picked window and writes it
      into the active sheet (a new workbook without --sheet).
  gridwell-cli word2cad --text DOC.txt|DOC.docx [--select START:END] [--drawing IN.dxf]
                        --out OUT.dxf --pick X,Y --pick X,Y [options]
      Lays the selected text (all of it without --select) out as rows of single-line texts
      filling the picked rectangle.

  gridwell-cli excel2cad|cad2excel|word2cad --live [options]
      The same conversions against the running programs (gridwell-cad and a spreadsheet or
      word processor serving Excel.Application or Word.Application on the session bus): the
      user's selection, the picks in the CAD program's window; the result stays in the
      programs (save it there, or with call).

  gridwell-cli call PROGID MEMBER[.MEMBER...] [ARG...]
      One late-bound call on the running object of PROGID: each MEMBER but the last is read,
      the last is called with the ARGs (one that reads as a number is passed as a number;
      give paths in full, the program that receives them resolves them). Prints the answer:
      numbers as numbers, texts as text, an object as its kind, an array's elements.
      e.g. gridwell-cli call AutoCAD.Application ActiveDocument.SaveAs /tmp/table.dxf

  gridwell-cli manual OUT.doc
      Writes the user manual that the program carries.

Picks:
  --pick X,Y          answers the next pick in order: the first point, then the corner (again
                      while a corner is refused). When the picks run out the pick is aborted.

Options (as the window's option controls would hold them):
  --options FILE      the option controls as an options file of the desktop program holds them
                      (applied first: --set and the flags below change them further)
  --set NAME=VALUE    any option control by name: edit fields and editable combo boxes take
                      text, check boxes 0 or 1, the radio group and drop-down lists an item index
  excel2cad:
  --zoom fill|ratio           fill the picked rectangle, or keep the sheet's aspect ratio
  --border-colours            draw borders in their sheet colours
  --border-widths T,M,K       draw thin, medium and thick borders with these widths
  --font-sizes                distinguish text sizes
  --text-fill F               text fill factor, 0.01 to 100 (larger means bigger text)
  --text-width F              text width-to-height factor, 0.01 to 100
  cad2excel:
  --start-column N, --start-row N     the sheet cell the table starts at (columns 1 to 16384,
                                      rows 1 to 1048576)
  --align left|centre|right           horizontal alignment of the table range
  --valign top|centre|bottom          vertical alignment of the table range
  --fit-columns, --fit-rows           best-fit column widths, row heights
  --grid lines|texts                  cells from the table's lines (the default; from the texts
                                      where the window holds fewer than two lines each way), or
                                      from the texts' positions alone
  word2cad:
  --text-fill F, --text-width F       the Word tab's fill and width-to-height factors
  all:
  --cad-version TEXT  the version string the CAD program reports
  --progress          status texts and a progress bar on stderr even when it is no terminal
  --quiet             neither
  --live              against the running programs (no --sheet, --drawing, --text, --out,
                      --range, --select, --pick, --cad-version)
  --help              this text

OUT may be the input document of its own kind (--drawing for a drawing, --sheet for a
workbook), which is then replaced in one step; never another input.

Exit status: 0 converted and OUT written (with --live: converted in the running programs);
1 the conversion ended with an error (its text on stderr); 2 a usage error; 3 ended without
converting (pick aborted, cancelled or Ctrl-C, nothing selected). OUT is written only with
status 0. call: 0 answered, 1 the automation error's text on stderr, 2 a usage error.
)";
}

}  // namespace gw::cli
