// What the stand-in programs share of their command lines: Qt's own options left out, a
// scanner for "--name VALUE" and "--name=VALUE", and the check made before the window system
// is reached, so that --help and mistakes are answered without a display.
#pragma once

#include <cstdio>
#include <functional>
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

// Walks the arguments one at a time:
//
//   ArgumentScanner scan(args);
//   while (scan.next()) {
//     if (auto v = scan.option("--select")) out.select = *v;
//     else if (scan.flag("--help") || scan.flag("-h")) out.help = true;
//     else scan.file(out.book, "workbook");
//   }
class ArgumentScanner {
 public:
  explicit ArgumentScanner(const std::vector<std::string>& args) : args_(args) {}

  // Moves to the next argument; false past the last.
  bool next();
  const std::string& current() const { return args_[i_]; }

  // The value of "--name VALUE" or "--name=VALUE" when the current argument is that option;
  // raises when the value is missing.
  std::optional<std::string> option(std::string_view name);
  // True when the current argument is `name`.
  bool flag(std::string_view name) const { return current() == name; }
  // Takes the current argument as the one document the program opens; raises for an unknown
  // option or a second document (`what` names it in the message).
  void file(std::optional<std::string>& into, std::string_view what);

 private:
  const std::vector<std::string>& args_;
  std::size_t i_ = 0;
  bool started_ = false;
};

// "--prog-id ID" at the current argument: a further ProgID the program answers to on the
// session bus besides its own (a versioned one). Raises for a ProgID no bus name can be made
// of; nothing when the current argument is another.
std::optional<std::string> progIdOption(ArgumentScanner& scan);

// What --help says of --prog-id (an option line), and of serving on the session bus (a
// paragraph), for a program whose own ProgID is `progId`.
std::string progIdUsage(std::string_view progId, std::string_view versionedExample);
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
