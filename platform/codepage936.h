// Conversion between automation strings (UTF-16) and the system code page 936 (GBK), where a
// byte of 160 or more begins a two-byte character.
#pragma once

#include <string>
#include <string_view>

namespace gw {

// A character the code page cannot hold becomes "?". The result does not depend on the
// process locale.
std::string toCp936(std::u16string_view text);
// A byte sequence that is no code page 936 character becomes "?".
std::u16string fromCp936(std::string_view bytes);

}  // namespace gw
