// The text a cell displays for its value (Range.Text).
#pragma once

#include <cstring>
#include <string>
#include <string_view>

#include "platform/ascii_case.h"
#include "standins/sheet/cell.h"
#include "standins/sheet/date_serial.h"

namespace gw::sheet {

// A number under the General format, as the spreadsheet program shows it in a column wide
// enough:
//  - the value is first rounded to 15 significant digits;
//  - an integer below 1e11 in magnitude prints all its digits ("123456789", "-42");
//  - otherwise at most 11 characters besides a "-": a decimal exponent e of 0..9 keeps 10
//    significant digits, e of -4..-1 keeps 10 + e, trailing zeros dropped (1/3 → 0.333333333);
//  - any other magnitude is shown in scientific form with 6 significant digits and an
//    exponent of at least two digits (123456789012 → 1.23457E+11, 0.00001 → 1E-05).
// Every rounding after the first rounds half away from zero.
std::u16string formatGeneral(double value);

// "General" in any case (and an empty code). Inline: every character read of a cell asks.
inline bool isGeneralCode(std::u16string_view code) {
  constexpr std::u16string_view kGeneral = kGeneralFormat;
  if (code.size() != kGeneral.size()) return code.empty();
  // Nearly every cell carries the code as new cells and files spell it: compared whole first.
  return std::memcmp(code.data(), kGeneral.data(), kGeneral.size() * sizeof(char16_t)) == 0 ||
         equalIgnoringAsciiCase(code, kGeneral);
}

// A number under a number format code: General, or the set number_format.h describes (dates
// counted in `system`); a code outside that set shows General.
std::u16string formatNumber(double value, std::u16string_view numberFormat,
                            DateSystem system = DateSystem::From1900);

// The displayed text of a value: texts as stored or through the code's text section,
// booleans as TRUE/FALSE, errors as stored, numbers through formatNumber.
std::u16string displayText(const CellValue& value, std::u16string_view numberFormat,
                           DateSystem system = DateSystem::From1900);

}  // namespace gw::sheet
