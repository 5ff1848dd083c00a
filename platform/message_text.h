// Values from outside as an error message shows them: short, readable, and whole as text (a
// NUL or control byte would cut or garble the line a terminal shows).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace gw {

// `value` in single quotes: at most `most` characters of it followed by "..." when longer,
// control bytes (NUL among them) and bytes that are no UTF-8 as \xNN; whole UTF-8 characters
// are kept as they are.
std::string quotedValue(std::string_view value, std::size_t most = 40);

// A number in its shortest decimal form that reads back as the same number: 12.5, 1e+300,
// 1e-05, inf, nan.
std::string readableNumber(double value);

}  // namespace gw
