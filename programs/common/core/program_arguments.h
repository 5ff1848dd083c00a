// What the stand-in programs share of their command lines: Qt's own options left out, the
// options each declared once, and the check made before the window system is reached, so that
// --help and mistakes are answered without a display.
#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace gw::programs {

// A command line that cannot be run; the message says why.
class ArgumentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The arguments without Qt's own options (-platform offscreen, -style fusion, -reverse, ...).
std::vector<std::string> withoutQtOptions(const std::vector<std::string>& args);

// The command line of one stand-in program, each option declared once with the text --help
// shows for it; values are read as each option is met, "--name VALUE" or "--name=VALUE".
//
//   ProgramCommandLine line("gridwell-sheet", "the stand-in ...", "The workbook is ...");
//   line.document(out.book, "BOOK.xlsx", "workbook", "the workbook to open");
//   line.option("--select", "RANGE", "selects ...", [&](const std::string& v) { ... });
//   line.parse(args);  // raises ArgumentError
class ProgramCommandLine {
 public:
  // `about` opens the help after the program's name, `closing` ends it.
  ProgramCommandLine(const std::string& program, const std::string& about,
                     const std::string& closing);
  ~ProgramCommandLine();
  ProgramCommandLine(const ProgramCommandLine&) = delete;
  ProgramCommandLine& operator=(const ProgramCommandLine&) = delete;

  // An option with a value, shown as `value`; `take` raises ArgumentError for a bad one.
  void option(const std::string& name, const std::string& value, const std::string& help,
              std::function<void(const std::string&)> take);
  // An option without a value.
  void flag(const std::string& name, const std::string& help, std::function<void()> take);
  // The one document the program opens, named `shownAs` in the help and `what` in the message
  // about a second one.
  void document(std::optional<std::string>& into, const std::string& shownAs,
                const std::string& what, const std::string& help);
  // "--prog-id ID", again and again: further ProgIDs the program answers to on the session
  // bus besides its own `progId` (a versioned one, such as `versionedExample`, or a compatible
  // program's). A ProgID no bus name can be made of is refused. "--without-own-prog-id" sets
  // `withoutOwn`: the program answers to those alone, as a compatible program in place of the
  // application does; it needs a --prog-id.
  void progIds(std::vector<std::string>& into, bool& withoutOwn, std::string_view progId,
               std::string_view versionedExample);

  // Reads the arguments; true when --help or -h was given. Raises ArgumentError.
  bool parse(const std::vector<std::string>& args);
  // The text --help prints.
  std::string help() const;

 private:
  struct Parser;
  std::unique_ptr<Parser> parser_;
};

// What --help says of serving on the session bus (a paragraph), for a program whose own
// ProgID is `progId`.
std::string servingUsage(std::string_view progId);

// Reads argv (Qt's options left out) with `parse`. Returns the exit status when the program
// ends here: 0 after printing `usage` for --help (the parsed arguments' `help`), 2 after
// printing the error and a hint to stderr. Nothing when the program goes on.
template <class Arguments>
std::optional<int> readCommandLine(
    int argc, char** argv, std::string_view program, Arguments& out,
    const std::function<Arguments(const std::vector<std::string>&)>& parse,
    const std::function<std::string()>& usage) {
  try {
    out = parse(withoutQtOptions(std::vector<std::string>(argv + 1, argv + argc)));
  } catch (const ArgumentError& e) {
    const std::string name(program);
    std::fprintf(stderr, "%s: %s\nTry %s --help.\n", name.c_str(), e.what(), name.c_str());
    return 2;
  }
  if (out.help) {
    std::fputs(usage().c_str(), stdout);
    return 0;
  }
  return std::nullopt;
}

}  // namespace gw::programs
