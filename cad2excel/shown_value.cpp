/*
 * Decides how a text must be written into a cell so that the spreadsheet shows it exactly as
 * drawn. readNumber parses a drawn decimal; valueOf gives its double and formatOf a number format
 * that reproduces the drawing. wouldBeConverted flags text that the spreadsheet would reinterpret
 * on entry. ShownValueOf combines these: numbers General already shows as drawn stay entries,
 * other valid numbers become values with a format, and text that would be converted gets the text
 * format.
 */
#include "cad2excel/shown_value.h"

#include <array>
#include <charconv>
#include <cstddef>
#include <optional>
#include <string>

namespace gw::cad2excel {

namespace {

// Digits the spreadsheet keeps of a number.
constexpr std::size_t kMaxDigits = 15;
// The longest text General shows a number as, in a column of the standard width.
constexpr std::size_t kGeneralWidth = 11;

bool isDigit(char16_t c) {
  return c >= u'0' && c <= u'9';
}

bool isAsciiLetter(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

char16_t lower(char16_t c) {
  return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

// Only ASCII letters are folded; any other character must match exactly.
bool equalsCaseBlind(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

// A decimal number as drawn: "-", digits (grouped by "," in threes, or not at all), "." and
// decimals, "%".
struct DrawnNumber {
  bool negative = false;
  std::u16string integer;  // the digits without separators
  bool grouped = false;
  std::u16string decimals;
  bool hasPoint = false;
  bool percent = false;
};

std::optional<DrawnNumber> readNumber(std::u16string_view text) {
  DrawnNumber n;
  std::size_t at = 0;
  if (at < text.size() && text[at] == u'-') {
    n.negative = true;
    ++at;
  }
  // groupLength counts the digits since the last comma. The first group may hold 1 to 3 digits and
  // every later group exactly 3: "12,345" passes, while "1234,567" and "1,23,456" fail.
  std::size_t groupLength = 0;
  bool firstGroup = true;
  for (; at < text.size() && (isDigit(text[at]) || text[at] == u','); ++at) {
    if (text[at] == u',') {
      if (groupLength == 0 || groupLength > 3 || (!firstGroup && groupLength != 3))
        return std::nullopt;
      n.grouped = true;
      firstGroup = false;
      groupLength = 0;
      continue;
    }
    n.integer.push_back(text[at]);
    ++groupLength;
  }
  // The digits after the last comma must also number 3, so "1,23" fails; a text with no digits,
  // such as "-" or ".5", fails too.
  if (n.integer.empty() || (n.grouped && groupLength != 3)) return std::nullopt;
  if (at < text.size() && text[at] == u'.') {
    n.hasPoint = true;
    for (++at; at < text.size() && isDigit(text[at]); ++at) n.decimals.push_back(text[at]);
    // A point needs at least one decimal after it, so "5." is no number.
    if (n.decimals.empty()) return std::nullopt;
  }
  if (at < text.size() && text[at] == u'%') {
    n.percent = true;
    ++at;
  }
  // Any character left over rejects the text, for example "12 mm".
  if (at != text.size()) return std::nullopt;
  return n;
}

// Rebuilds the number in ASCII without separators and parses it, giving none on a failed or
// partial parse. A percent divides the value by 100, so "3%" gives 0.03.
std::optional<double> valueOf(const DrawnNumber& n) {
  std::string ascii;
  if (n.negative) ascii.push_back('-');
  for (char16_t c : n.integer) ascii.push_back(static_cast<char>(c));
  if (n.hasPoint) {
    ascii.push_back('.');
    for (char16_t c : n.decimals) ascii.push_back(static_cast<char>(c));
  }
  double value = 0.0;
  auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
  if (error != std::errc() || end != ascii.data() + ascii.size()) return std::nullopt;
  return n.percent ? value / 100.0 : value;
}

// The code mirrors the drawing: "1,520.50" gives "#,##0.00", "3%" gives "0%", and "12.50" gives
// "0.00".
std::u16string formatOf(const DrawnNumber& n) {
  std::u16string code = n.grouped ? u"#,##0" : u"0";
  if (n.hasPoint) {
    code += u'.';
    code.append(n.decimals.size(), u'0');
  }
  if (n.percent) code += u"%";
  return code;
}

bool isMonthName(std::u16string_view word) {
  static constexpr std::array<std::u16string_view, 24> kMonths{
      u"jan",  u"feb",  u"mar",    u"apr",       u"may",     u"jun",      u"jul",      u"aug",
      u"sep",  u"oct",  u"nov",    u"dec",       u"january", u"february", u"march",    u"april",
      u"june", u"july", u"august", u"september", u"sept",    u"october",  u"november", u"december"};
  for (std::u16string_view month : kMonths)
    if (equalsCaseBlind(word, month)) return true;
  return false;
}

// A text the spreadsheet reads as something other than this text: it begins like a number, a
// date, a time, a currency amount or a formula, or it is a truth value.
bool wouldBeConverted(std::u16string_view text) {
  // Leading spaces are skipped; an empty or all-space text is never converted.
  std::size_t at = text.find_first_not_of(u' ');
  if (at == std::u16string_view::npos) return false;
  const char16_t first = text[at];
  if (isDigit(first)) return true;
  switch (first) {
    case u'+':
    case u'-':
    case u'.':
    case u'(':
    case u'=':
    case u'$':
    case u'\u00A5':  // ¥
    case u'\u00A3':  // £
    case u'\u20AC':  // €
      // These characters count only when a digit follows somewhere after them, so "$5" is
      // converted and "(see note)" is not. "=" always counts.
      return text.find_first_of(u"0123456789", at) != std::u16string_view::npos || first == u'=';
    default:
      break;
  }
  // The whole text is compared here, leading spaces included.
  if (equalsCaseBlind(text, u"TRUE") || equalsCaseBlind(text, u"FALSE")) return true;
  // "Mar-3", "March 2024", "Sep/5": a month's name before a number reads as a date.
  std::size_t end = at;
  while (end < text.size() && isAsciiLetter(text[end])) ++end;
  // The leading letters must form a whole month name, followed by spaces, dashes or slashes and
  // then a digit: "Mar-3" is converted, while "March" and "Marching 3" are not.
  if (!isMonthName(text.substr(at, end - at))) return false;
  while (end < text.size() && (text[end] == u' ' || text[end] == u'-' || text[end] == u'/')) ++end;
  return end < text.size() && isDigit(text[end]);
}

}  // namespace

ShownValue ShownValueOf(std::u16string_view text, bool hasRuns) {
  const bool converted = wouldBeConverted(text);
  // A text with runs is never written as a number; it only gets the text format when it would be
  // converted.
  if (hasRuns) return converted ? ShownValue{ShownValue::Kind::Text, 0.0, u"@"} : ShownValue{};
  if (std::optional<DrawnNumber> n = readNumber(text)) {
    // "007" has a leading zero, while "0.5" does not, since its integer part is the single "0".
    const bool leadingZero = n->integer.size() > 1 && n->integer[0] == u'0';
    const bool tooManyDigits = n->integer.size() + n->decimals.size() > kMaxDigits;
    std::optional<double> value = valueOf(*n);
    // "-0" and "-0.00" are signed zeros; they begin with "-" and a digit, so they end up as text
    // below.
    const bool signedZero = n->negative && value && *value == 0.0;
    if (!leadingZero && !tooManyDigits && !signedZero && value) {
      // General shows a number as drawn only without grouping, a percent sign or a trailing
      // decimal zero, and in at most 11 characters. So "6.5" stays an entry, "12.50" becomes 12.5
      // with "0.00", and the 12-character "123456789012" becomes a number with "0".
      const bool shownByGeneral = !n->grouped && !n->percent &&
                                  (n->decimals.empty() || n->decimals.back() != u'0') &&
                                  text.size() <= kGeneralWidth;
      if (shownByGeneral) return ShownValue{};
      return ShownValue{ShownValue::Kind::Number, *value, formatOf(*n)};
    }
  }
  // A number refused above, such as "007", lands here because it begins with a digit, and is kept
  // as text.
  if (converted) return ShownValue{ShownValue::Kind::Text, 0.0, std::u16string(kTextFormat)};
  return ShownValue{};
}

}  // namespace gw::cad2excel
