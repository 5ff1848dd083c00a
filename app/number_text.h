// The grammar a number field's text must follow when the field loses the focus.
#pragma once

#include <string_view>

namespace gw::app {

// Leading spaces, an optional sign, then a non-empty rest of any number of digits, an optional "."
// with any number of digits, and an optional exponent ("e" or "E", optional sign, at least one
// digit); nothing after it, not even a space. "." is the separator whatever the locale. Missing
// digits count as 0: ".", ".e1" and "e5" are numbers (0).
bool isNumberText(std::string_view text);

}  // namespace gw::app
