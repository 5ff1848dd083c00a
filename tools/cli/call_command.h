// gridwell-cli call: one late-bound call on a running program's object, its answer printed.
// How a user checks that a program is reachable, and how scripts save.
#pragma once

#include <string>

#include "platform/variant.h"
#include "tools/cli/cli_run.h"
#include "tools/cli/command_line.h"

namespace gw::cli {

// Exit status 0 with the answer on `out`, 1 with the automation error's text on `err`.
int runCall(const CommandLine& line, const Streams& streams);

// An argument as given on the command line: a whole number within the 32-bit range as a Long,
// another finite number as a Double, anything else as text.
Variant callArgument(const std::string& text);

// An answer as printed: numbers as numbers, text as it is, True/False, an object as its kind
// ("Document", "Nothing"), an array's elements separated by ", " (an inner array in
// parentheses), nothing for Empty.
std::string shownAnswer(const Variant& answer);

}  // namespace gw::cli
