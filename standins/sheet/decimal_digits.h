// Decimal digits of a number as the spreadsheet program rounds them for display: first to 15
// significant digits, then half away from zero to what the format shows.
#pragma once

#include <cstddef>
#include <string>

namespace gw::sheet {

// A positive number as decimal digits d0 d1 d2 ... meaning d0.d1d2... × 10^exponent.
struct Decimal {
  std::string digits;
  int exponent = 0;
};

// The magnitude rounded to 15 significant digits (round to nearest on the binary value).
Decimal fifteenDigits(double magnitude);

// Keeps `count` significant digits, rounding half away from zero; a carry out of the first
// digit raises the exponent ("9.99" to 2 digits is "1.0" × 10).
Decimal roundTo(Decimal d, std::size_t count);

void stripTrailingZeros(std::string& digits);

// A magnitude in fixed notation with exactly `decimals` fraction digits, rounded half away
// from zero after the 15-digit rounding: the integer digits without leading zeros ("" for
// zero) and the fraction digits.
struct FixedDigits {
  std::string integer;
  std::string fraction;
};
FixedDigits fixedDigits(double magnitude, int decimals);

}  // namespace gw::sheet
