/*
 * Builds a program's command line on CLI11 and parses it into the caller's variables, refusing bad
 * input with ArgumentError in the programs' own words. Options Qt takes are stripped from the
 * arguments first. The constructor sets up help and layout; option, flag, document and progIds
 * register what the program takes, storing references to the caller's variables, which must
 * outlive parse.
 */
#include "programs/common/core/program_arguments.h"

#include <algorithm>
#include <array>

#include "platform/bus/bus_names.h"
#include "platform/command_line/parser_words.h"

namespace gw::programs {

namespace {

// Options every Qt program takes, with a value and without.
constexpr std::array<std::string_view, 14> kQtOptionsWithValue = {"-platform",
                                                                  "-platformpluginpath",
                                                                  "-platformtheme",
                                                                  "-plugin",
                                                                  "-qwindowgeometry",
                                                                  "-qwindowicon",
                                                                  "-qwindowtitle",
                                                                  "-display",
                                                                  "-geometry",
                                                                  "-style",
                                                                  "-stylesheet",
                                                                  "-session",
                                                                  "-name",
                                                                  "-title"};
constexpr std::array<std::string_view, 5> kQtFlags = {"-reverse", "-widgetcount", "-nograb",
                                                      "-dograb", "-sync"};

// Used with both arrays above: true when arg equals one of their names exactly.
bool isOneOf(std::string_view arg, auto const& names) {
  return std::find(names.begin(), names.end(), arg) != names.end();
}

}  // namespace

// Drops Qt's options: a valued one with the argument after it, a flag, anything starting with
// -qmljsdebugger, and a valued one written with '=' unless it starts with "--". {"-style",
// "fusion", "a.dxf"} gives {"a.dxf"}; "-style=fusion" is dropped, "--style=x" kept.
std::vector<std::string> withoutQtOptions(const std::vector<std::string>& args) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (isOneOf(a, kQtOptionsWithValue)) {
      ++i;  // and its value
      continue;
    }
    const std::size_t equals = a.find('=');
    if (isOneOf(a, kQtFlags) || a.rfind("-qmljsdebugger", 0) == 0 ||
        (equals != std::string::npos && a.rfind("--", 0) != 0 &&
         isOneOf(std::string_view(a).substr(0, equals), kQtOptionsWithValue)))
      continue;
    out.push_back(a);
  }
  return out;
}

// document and progIds point at the caller's variables; both stay null until document() or
// progIds() is called, and parse checks them.
struct ProgramCommandLine::Parser {
  CLI::App app;
  std::optional<std::string>* document = nullptr;
  std::string documentWhat;
  // Set by progIds(): --without-own-prog-id is refused without a --prog-id.
  const std::vector<std::string>* progIds = nullptr;
  const bool* withoutOwnProgId = nullptr;
};

ProgramCommandLine::ProgramCommandLine(const std::string& program, const std::string& about,
                                       const std::string& closing)
    : parser_(std::make_unique<Parser>()) {
  CLI::App& app = parser_->app;
  app.name(program);
  app.description(program + ": " + about);
  app.footer(closing);
  app.set_help_flag("-h,--help", "this text");
  app.allow_extras();  // told apart in parse(), in the programs' own words
  app.get_formatter()->column_width(22);
  app.get_formatter()->label("Positionals", "Arguments");
}

ProgramCommandLine::~ProgramCommandLine() = default;

void ProgramCommandLine::option(const std::string& name, const std::string& value,
                                const std::string& help,
                                std::function<void(const std::string&)> take) {
  // trigger_on_parse runs `take` as each occurrence is read, so an option given twice calls it
  // twice; that is how --prog-id collects several IDs.
  parser_->app.add_option_function<std::string>(name, std::move(take), help)
      ->option_text(value)
      ->trigger_on_parse();
}

void ProgramCommandLine::flag(const std::string& name, const std::string& help,
                              std::function<void()> take) {
  // disable_flag_override refuses a value written onto the flag, as in --flag=value.
  parser_->app.add_flag_callback(name, std::move(take), help)
      ->disable_flag_override()
      ->trigger_on_parse();
}

void ProgramCommandLine::document(std::optional<std::string>& into, const std::string& shownAs,
                                  const std::string& what, const std::string& help) {
  parser_->document = &into;
  parser_->documentWhat = what;
  parser_->app
      .add_option_function<std::string>(
          shownAs, [&into](const std::string& path) { into = path; }, help)
      ->type_name("");
}

void ProgramCommandLine::progIds(std::vector<std::string>& into, bool& withoutOwn,
                                 std::string_view progId, std::string_view versionedExample) {
  option("--prog-id", "ID",
         "answers to ID as well as to " + std::string(progId) + " (a versioned ProgID\nsuch as " +
             std::string(versionedExample) + ", or a compatible program's); may be\ngiven again",
         [&into](const std::string& id) {
           // A ProgID that busNameOf cannot turn into a bus name is refused as the option is read,
           // before the rest of the line.
           if (!bus::busNameOf(id))
             throw ArgumentError("--prog-id takes a ProgID, not '" + id + "'");
           into.push_back(id);
         });
  flag("--without-own-prog-id",
       "answers to the --prog-id IDs alone, not to " + std::string(progId) +
           "\n(as a compatible program in its place does)",
       [&withoutOwn] { withoutOwn = true; });
  parser_->progIds = &into;
  parser_->withoutOwnProgId = &withoutOwn;
}

bool ProgramCommandLine::parse(const std::vector<std::string>& args) {
  CLI::App& app = parser_->app;
  const auto worded = [](const command_line::Refusal& refusal) {
    // A value given to a flag reads as an unknown option; a missing value names the option.
    return refusal.valueOnFlag ? "unknown option " + refusal.given
                               : refusal.option + " needs a value";
  };
  // When parseOrRaise reports true, parse returns true at once and the checks below are skipped.
  if (command_line::parseOrRaise<ArgumentError>(app, args, worded)) return true;
  // progIds() sets both pointers together, so progIds is never null here when withoutOwnProgId is
  // set.
  if (parser_->withoutOwnProgId && *parser_->withoutOwnProgId && parser_->progIds->empty())
    throw ArgumentError("--without-own-prog-id needs a --prog-id to answer to");
  const std::vector<std::string> left = app.remaining();
  if (left.empty()) return false;
  const std::string& a = left.front();
  // A lone "-" is taken as a document, not an option; with no document registered, any leftover is
  // an unknown option.
  if ((a.size() > 1 && a[0] == '-') || !parser_->document)
    throw ArgumentError("unknown option " + a);
  // A second document is refused with both names: given "a" first and then "b", the message reads
  // "one <what> at a time: a and b".
  throw ArgumentError("one " + parser_->documentWhat +
                      " at a time: " + parser_->document->value_or("") + " and " + a);
}

std::string ProgramCommandLine::help() const {
  return parser_->app.help();
}

// Help text naming the ProgID the program is served under and how it waits for another server of
// the same ProgID to end.
std::string servingUsage(std::string_view progId) {
  return "The open document's application is served to other programs on the session bus as\n" +
         std::string(progId) +
         " (see gridwell-cli call and --live). When another program already serves a\n"
         "ProgID, this one waits and takes over when that one ends.\n";
}

}  // namespace gw::programs
