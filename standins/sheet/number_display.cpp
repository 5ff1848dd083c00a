/*
 * Turns a cell's value into its displayed text. Numbers under a General code go through
 * formatGeneral, which rounds to 15 significant digits and then chooses a fixed or scientific form
 * by the decimal exponent. Other codes go to formatWithCode, and anything it cannot show falls
 * back to General. Texts pass through formatTextWithCode unless the code is General.
 */
#include "standins/sheet/number_display.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "standins/sheet/decimal_digits.h"
#include "standins/sheet/number_format.h"

namespace gw::sheet {

namespace {

// Fixed notation of a decimal: the integer part, then a fraction without trailing zeros.
std::string fixed(Decimal d) {
  stripTrailingZeros(d.digits);
  std::string out;
  // A negative exponent puts the first digit after the point: digits "5" with exponent -3 give
  // "0.", two zeros and "5", that is "0.005".
  if (d.exponent < 0) {
    out = "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
    return out;
  }
  std::size_t integerDigits = static_cast<std::size_t>(d.exponent) + 1;
  // When there are fewer digits than integer places, zeros pad them: "12" with exponent 4 gives
  // "12000". Otherwise the digits split at the point: "12345" with exponent 1 gives "12.345".
  if (d.digits.size() <= integerDigits) {
    return d.digits + std::string(integerDigits - d.digits.size(), '0');
  }
  return d.digits.substr(0, integerDigits) + "." + d.digits.substr(integerDigits);
}

std::string scientific(Decimal d) {
  d = roundTo(d, 6);
  stripTrailingZeros(d.digits);
  std::string out = d.digits.substr(0, 1);
  if (d.digits.size() > 1) out.append(".").append(d.digits, 1);
  out += d.exponent < 0 ? "E-" : "E+";
  std::string exponent = std::to_string(std::abs(d.exponent));
  // Exponents pad to two digits, so 5 shows as "E+05"; longer exponents are kept whole.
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
  // Zero and non-finite values take this early return, so fifteenDigits only ever sees a positive
  // finite magnitude.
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

std::u16string formatNumber(double value, std::u16string_view numberFormat, DateSystem system) {
  if (isGeneralCode(numberFormat)) return formatGeneral(value);
  // formatWithCode gives nothing for non-finite values and for sections it cannot show; each of
  // those cases shows General instead.
  if (std::optional<std::u16string> shown = formatWithCode(value, numberFormat, system))
    return *shown;
  return formatGeneral(value);
}

std::u16string displayText(const CellValue& value, std::u16string_view numberFormat,
                           DateSystem system) {
  if (const double* d = std::get_if<double>(&value)) return formatNumber(*d, numberFormat, system);
  if (const bool* b = std::get_if<bool>(&value)) return *b ? u"TRUE" : u"FALSE";
  if (const std::u16string* s = std::get_if<std::u16string>(&value))
    return isGeneralCode(numberFormat) ? *s : formatTextWithCode(*s, numberFormat);
  if (const CellError* e = std::get_if<CellError>(&value)) return e->text;
  return u"";
}

}  // namespace gw::sheet
