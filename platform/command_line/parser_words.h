// The arguments of a command line as CLI11 reads them, and the option a refusal of its is
// about, so that each program can word the refusal its own way.
#pragma once

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

namespace gw::command_line {

// `args` as CLI::App::parse takes them: last first. "--name=" is given as "--name" and an empty
// value, since CLI11 takes an empty inline value for none and fills it with the next argument;
// for a flag of `app` (or of one of its verbs) it raises CLI::ArgumentMismatch as for any value
// given to a flag.
std::vector<std::string> parserWords(const CLI::App& app, const std::vector<std::string>& args);

// An option CLI11 refused with CLI::ArgumentMismatch.
struct Refusal {
  std::string option;  // its name, "--pick"
  std::string given;   // the argument as given: "--quiet=1" for a value on a flag, else `option`
  bool valueOnFlag = false;  // a value given to a flag; otherwise a value missing
};

Refusal refusalOf(const CLI::ArgumentMismatch& error, const std::vector<std::string>& args);

// A refusal as gridwell-office and the stand-in servers word it: a value given to a flag is an
// unknown argument, as it was before their options were declared to CLI11.
std::string wordedAsArgument(const Refusal& refusal);

// Reads `args` with `app`; true when help was asked for. A refused option is raised as
// Error(worded(refusal)), any other refusal as Error with CLI11's own text; what is left over
// stays in app.remaining() for the caller.
template <class Error, class Wording>
bool parseOrRaise(CLI::App& app, const std::vector<std::string>& args, Wording worded) {
  try {
    app.parse(parserWords(app, args));
  } catch (const CLI::CallForHelp&) {
    return true;
  } catch (const CLI::ArgumentMismatch& e) {
    throw Error(worded(refusalOf(e, args)));
  } catch (const CLI::ParseError& e) {
    throw Error(e.what());
  }
  return false;
}

}  // namespace gw::command_line
