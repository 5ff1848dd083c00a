// The grammar a number field's text must follow when the field loses the focus.
#pragma once

#include <string_view>

namespace gw::app {

// Leading spaces, an optional sign, then a non-empty rest of digits with an optional "." and
// digits, and an optional exponent ("e" or "E", optional sign, at least one digit); nothing after
// it, not even a space. "." is the separator whatever the locale; a lone "." is a number (0).
bool isNumberText(std::string_view text);

}  // namespace gw::app
