#include "standins/sheet/number_display.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace gw::sheet {

namespace {

// A positive number as decimal digits d0 d1 d2 ... meaning d0.d1d2... × 10^exponent.
struct Decimal {
  std::string digits;
  int exponent = 0;
};

// The magnitude rounded to 15 significant digits (round to nearest on the binary value).
Decimal fifteenDigits(double magnitude) {
  char buffer[40];
  auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 14);
  std::string text(buffer, end);  // "d.dddddddddddddde+XX"
  std::size_t e = text.find('e');
  Decimal d;
  d.digits = text.substr(0, 1) + text.substr(2, e - 2);
  d.exponent = std::atoi(text.c_str() + e + 1);
  return d;
}

// Keeps `count` significant digits, rounding half away from zero; a carry out of the first
// digit raises the exponent ("9.99" to 2 digits is "1.0" × 10).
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
  d.digits.insert(d.digits.begin(), '1');
  d.digits.pop_back();
  ++d.exponent;
  return d;
}

void stripTrailingZeros(std::string& digits) {
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

// Fixed notation of a decimal: the integer part, then a fraction without trailing zeros.
std::string fixed(Decimal d) {
  stripTrailingZeros(d.digits);
  std::string out;
  if (d.exponent < 0) {
    out = "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
    return out;
  }
  std::size_t integerDigits = static_cast<std::size_t>(d.exponent) + 1;
  if (d.digits.size() <= integerDigits) {
    return d.digits + std::string(integerDigits - d.digits.size(), '0');
  }
  return d.digits.substr(0, integerDigits) + "." + d.digits.substr(integerDigits);
}

std::string scientific(Decimal d) {
  d = roundTo(d, 6);
  stripTrailingZeros(d.digits);
  std::string out = d.digits.substr(0, 1);
  if (d.digits.size() > 1) out += "." + d.digits.substr(1);
  out += d.exponent < 0 ? "E-" : "E+";
  std::string exponent = std::to_string(std::abs(d.exponent));
  if (exponent.size() < 2) exponent.insert(exponent.begin(), '0');
  return out + exponent;
}

bool isInteger(const Decimal& d) {
  if (d.exponent < 0) return false;
  for (std::size_t i = static_cast<std::size_t>(d.exponent) + 1; i < d.digits.size(); ++i)
    if (d.digits[i] != '0') return false;
  return true;
}

std::u16string ascii16(const std::string& text) {
  return std::u16string(text.begin(), text.end());
}

}  // namespace

std::u16string formatGeneral(double value) {
  if (value == 0.0 || !std::isfinite(value)) return u"0";
  std::string sign = value < 0 ? "-" : "";
  Decimal d = fifteenDigits(std::fabs(value));
  if (isInteger(d) && d.exponent <= 10) return ascii16(sign + fixed(d));
  if (d.exponent >= 0 && d.exponent <= 9) return ascii16(sign + fixed(roundTo(d, 10)));
  if (d.exponent >= -4 && d.exponent <= -1) {
    return ascii16(sign + fixed(roundTo(d, static_cast<std::size_t>(10 + d.exponent))));
  }
  return ascii16(sign + scientific(d));
}

std::u16string formatNumber(double value, std::u16string_view numberFormat) {
  // General and "@" show numbers alike, and every other code shows as General until the
  // number-format set is built here.
  (void)numberFormat;
  return formatGeneral(value);
}

std::u16string displayText(const CellValue& value, std::u16string_view numberFormat) {
  if (const double* d = std::get_if<double>(&value)) return formatNumber(*d, numberFormat);
  if (const bool* b = std::get_if<bool>(&value)) return *b ? u"TRUE" : u"FALSE";
  if (const std::u16string* s = std::get_if<std::u16string>(&value)) return *s;
  if (const CellError* e = std::get_if<CellError>(&value)) return e->text;
  return u"";
}

}  // namespace gw::sheet
