/*
 * Turns what is written to a cell into a CellValue, and a CellValue back into a Variant. Texts go
 * through the entry rules: apostrophe, plain number, TRUE/FALSE, otherwise text. Variants of other
 * types are taken by type, and a text-formatted cell keeps a written text untouched. Numbers that
 * cannot be stored raise AutomationError.
 */
#include "standins/sheet/value_input.h"

#include <charconv>
#include <cmath>
#include <string>

#include "platform/automation_error.h"

namespace gw::sheet {

namespace {

bool isDigit(char16_t c) {
  return c >= u'0' && c <= u'9';
}

// Matches [+-]?(digits[.digits?]|.digits)([eE][+-]?digits)? over the whole text.
bool isPlainNumber(std::u16string_view text) {
  // The checks run left to right and each part is optional except the mantissa digits. For
  // example, "." fails at the mantissa check and "1e" fails because the exponent has no digits.
  std::size_t i = 0;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) ++i;
  std::size_t mantissaDigits = 0;
  while (i < text.size() && isDigit(text[i])) ++i, ++mantissaDigits;
  if (i < text.size() && text[i] == u'.') {
    ++i;
    while (i < text.size() && isDigit(text[i])) ++i, ++mantissaDigits;
  }
  if (mantissaDigits == 0) return false;
  if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
    ++i;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) ++i;
    std::size_t exponentDigits = 0;
    while (i < text.size() && isDigit(text[i])) ++i, ++exponentDigits;
    if (exponentDigits == 0) return false;
  }
  // Anything left over, such as a blank after the digits, makes the entry text.
  return i == text.size();
}

bool equalsIgnoringCase(std::u16string_view text, std::u16string_view upper) {
  if (text.size() != upper.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    // Only ASCII letters are folded, so the pattern must be given in uppercase.
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    if (c != upper[i]) return false;
  }
  return true;
}

double checkedNumber(double d) {
  if (!std::isfinite(d))
    throw AutomationError("A cell cannot hold an infinite or undefined number");
  // 0.0 == -0.0 holds, so a negative zero is replaced by a positive one.
  return d == 0.0 ? 0.0 : d;  // no negative zero in a cell
}

}  // namespace

CellValue valueFromEntry(std::u16string_view text) {
  if (text.empty()) return std::monostate{};
  if (text.front() == u'\'') return std::u16string(text.substr(1));
  if (isPlainNumber(text)) {
    std::string ascii(text.begin(), text.end());  // only ASCII characters passed the check
    const char* first = ascii.data();
    // std::from_chars does not accept a leading '+', so it is skipped; a leading '-' is accepted.
    if (*first == '+') ++first;
    double number = 0;
    auto [end, error] = std::from_chars(first, ascii.data() + ascii.size(), number);
    // The parse must use every character and give a finite number. Otherwise the code below keeps
    // the entry as text and does not raise.
    if (error == std::errc() && end == ascii.data() + ascii.size() && std::isfinite(number))
      return number == 0.0 ? 0.0 : number;
    // Out of range for a double ("1e999"): the entry stays text.
  }
  if (equalsIgnoringCase(text, u"TRUE")) return true;
  if (equalsIgnoringCase(text, u"FALSE")) return false;
  return std::u16string(text);
}

CellValue valueFromVariant(const Variant& value) {
  switch (value.type()) {
    case VarType::Empty:
      return std::monostate{};
    case VarType::Bool:
      return value.toBool();
    case VarType::Int16:
    case VarType::Int32:
    case VarType::Double:
      // Integers are widened to double, so every number a cell holds is a double.
      return checkedNumber(value.toDouble());
    case VarType::String:
      return valueFromEntry(value.toString());
    default:
      // Any other type, such as an object or an array, is rejected with the type's description in
      // the message.
      throw AutomationError("A cell cannot hold " + value.describe());
  }
}

CellValue valueForCell(const Variant& value, std::u16string_view numberFormat) {
  if (value.type() == VarType::String && numberFormat == kTextFormat) {
    std::u16string text = value.toString();
    // An empty text is not kept as text here: it falls through to valueFromVariant and empties the
    // cell.
    if (!text.empty()) return text;
  }
  return valueFromVariant(value);
}

Variant variantFromValue(const CellValue& value) {
  if (const double* d = std::get_if<double>(&value)) return Variant(*d);
  if (const bool* b = std::get_if<bool>(&value)) return Variant(*b);
  if (const std::u16string* s = std::get_if<std::u16string>(&value)) return Variant(*s);
  // An error value reads back as its text, so reading it back gives a String that is not told
  // apart from ordinary text.
  if (const CellError* e = std::get_if<CellError>(&value)) return Variant(e->text);
  return Variant();
}

}  // namespace gw::sheet
