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

}  // namespace gw::command_line
