/*
 * Turns doubles into the digit strings number formats print. fifteenDigits rounds the binary value
 * to 15 significant digits, roundTo cuts those to fewer digits and carries, and fixedDigits uses
 * both to lay out the integer and fraction digits for a fixed count of decimals.
 */
#include "standins/sheet/decimal_digits.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace gw::sheet {

Decimal fifteenDigits(double magnitude) {
  char buffer[40];
  // Precision 14 in scientific form gives one leading digit and 14 after the point, 15 in all. For
  // example, 1234.5 gives "1.23450000000000e+03", so digits are "123450000000000" and the exponent
  // is 3.
  auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 14);
  std::string text(buffer, end);  // "d.dddddddddddddde+XX"
  std::size_t e = text.find('e');
  Decimal d;
  d.digits = text.substr(0, 1) + text.substr(2, e - 2);
  d.exponent = std::atoi(text.c_str() + e + 1);
  return d;
}

Decimal roundTo(Decimal d, std::size_t count) {
  if (d.digits.size() <= count) return d;
  bool up = d.digits[count] >= '5';
  d.digits.resize(count);
  if (!up) return d;
  std::size_t i = count;
  while (i > 0) {
    --i;
    if (d.digits[i] != '9') {
      ++d.digits[i];
      return d;
    }
    d.digits[i] = '0';
  }
  // Every kept digit was 9: "999" cut to 2 digits becomes "00", then "100", and is trimmed back to
  // "10" with the exponent raised.
  d.digits.insert(d.digits.begin(), '1');
  if (count > 0) d.digits.pop_back();
  ++d.exponent;
  return d;
}

void stripTrailingZeros(std::string& digits) {
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

FixedDigits fixedDigits(double magnitude, int decimals) {
  FixedDigits out;
  const std::size_t fractionCount = static_cast<std::size_t>(decimals);
  if (magnitude == 0.0 || !std::isfinite(magnitude)) {
    out.fraction.assign(fractionCount, '0');
    return out;
  }
  Decimal d = fifteenDigits(magnitude);
  // Significant digits that survive: those down to the last shown decimal place.
  int keep = d.exponent + 1 + decimals;
  if (keep < 0) {
    out.fraction.assign(fractionCount, '0');
    return out;
  }
  // For example, 0.006 to 2 decimals has keep 0; the 6 rounds up to a digit 1 at 10^-2, which
  // gives integer "" and fraction "01".
  if (keep == 0) {
    // Every digit lies below the last shown place; only a carry can show.
    if (d.digits[0] < '5') {
      out.fraction.assign(fractionCount, '0');
      return out;
    }
    d.digits.assign(1, '1');
    ++d.exponent;
  } else {
    d = roundTo(d, static_cast<std::size_t>(keep));
  }
  // Lay the digits out around the decimal point.
  std::string all;
  int firstPlace = d.exponent;  // place value of digits[0]
  if (firstPlace < 0) {
    all = std::string(static_cast<std::size_t>(-firstPlace), '0') + d.digits;
    firstPlace = 0;
  } else {
    all = d.digits;
  }
  std::size_t integerCount = static_cast<std::size_t>(firstPlace) + 1;
  if (all.size() < integerCount + fractionCount)
    all.append(integerCount + fractionCount - all.size(), '0');
  out.integer = all.substr(0, integerCount);
  out.fraction = all.substr(integerCount, fractionCount);
  std::size_t nonZero = out.integer.find_first_not_of('0');
  out.integer = nonZero == std::string::npos ? "" : out.integer.substr(nonZero);
  return out;
}

}  // namespace gw::sheet
