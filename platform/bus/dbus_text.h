// Texts as D-Bus strings. A D-Bus string is UTF-8 without NUL, surrogates or noncharacters;
// automation texts are UTF-16 and may hold any of them (a cell's text, a drawing's TEXT).
#pragma once

#include <string>
#include <string_view>

namespace gw::bus {

// U+FDD0 to U+FDEF and the last two code points of every plane (U+FFFE, U+1FFFF, …).
bool isNoncharacter(char32_t code);

// Whether D-Bus can carry `text` as a string ("s"); the others travel as UTF-16 code units.
bool fitsDbusString(std::u16string_view text);

// `utf8` with every character D-Bus refuses in a string (NUL, a noncharacter, anything that is
// not UTF-8) written U+FFFD: for texts that only travel as strings, such as an error's text.
std::string dbusStringOf(std::string_view utf8);

}  // namespace gw::bus
