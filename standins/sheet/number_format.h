// Number-format codes: the sections of a code ("pos;neg;zero;text") and the text each gives a
// value. The set covers digit placeholders (0 # ?), decimal point, thousands separators and
// scaling commas, percent, scientific notation, quoted and escaped literals, "_x" spaces,
// "*x" fills (dropped), colours (dropped), currency symbols in [$...], "@", "General" inside a
// section, fractions ("# ?/?", "# ??/??", "?/8": see fraction_value.h), and dates and times
// (y m d h s, AM/PM, A/P). Conditions ("[>100]"), elapsed times ("[h]") and fractional seconds
// are outside it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "standins/sheet/date_serial.h"

namespace gw::sheet {

// The text of a number under `code`, or nothing when the code is outside the set (the caller
// shows General then).
std::optional<std::u16string> formatWithCode(double value, std::u16string_view code,
                                             DateSystem system);

// The text of a text value under `code`: its text section with "@" standing for the text, or
// the text as it is when the code has no text section.
std::u16string formatTextWithCode(std::u16string_view text, std::u16string_view code);

}  // namespace gw::sheet
