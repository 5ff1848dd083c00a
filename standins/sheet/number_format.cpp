/*
 * Formats numbers and texts under spreadsheet number format codes. splitSections cuts a code at
 * semicolons that lie outside quotes, brackets and escapes. formatWithCode picks a section by the
 * value's sign, parseSection turns that section into tokens and flags, and the result goes to
 * formatDate, formatFraction or formatDigits. A layout outside the supported set makes
 * formatWithCode return nothing, and its caller then shows General. formatTextWithCode reuses the
 * same parse for a text's section.
 */
#include "standins/sheet/number_format.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "standins/sheet/decimal_digits.h"
#include "standins/sheet/fraction_value.h"
#include "standins/sheet/number_display.h"

namespace gw::sheet {

namespace {

// Inside a date section, Point, Percent, Slash and Denominator become literals. In formatDigits,
// Text, Date, Slash and Denominator print nothing.
enum class Kind {
  Literal,
  Digit,
  Point,
  Percent,
  Exponent,
  Text,
  General,
  Date,
  Slash,
  Denominator
};
enum class DatePart { Year, Month, Day, Hour, Minute, Second, AmPm };

struct Token {
  Kind kind = Kind::Literal;
  std::u16string text;  // a literal's characters; "AM/PM" or "A/P" as written
  char16_t symbol = 0;  // a digit placeholder 0 # ?, or the sign of an exponent + -
  // (A fraction's fixed denominator keeps its digits in `text`.)
  DatePart part = DatePart::Year;
  int width = 0;  // how many letters a date part has ("yyyy" is 4)
};

// Flags gathered while parsing. When `supported` is false, formatWithCode gives up. `grouping`
// inserts thousands separators, and each of the `scaleCommas` divides the value by 1000. `isDate`,
// `isFraction` and `hasText` choose the formatter.
struct Section {
  std::vector<Token> tokens;
  bool supported = true;
  bool grouping = false;
  int scaleCommas = 0;
  bool isDate = false;
  bool hasText = false;
  bool hasDigits = false;
  bool isFraction = false;
};

Token tokenOf(Kind kind, char16_t symbol = 0) {
  Token t;
  t.kind = kind;
  t.symbol = symbol;
  return t;
}

char16_t lower(char16_t c) {
  return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

bool startsWithNoCase(std::u16string_view s, std::size_t at, std::u16string_view word) {
  if (s.size() - at < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i)
    if (lower(s[at + i]) != lower(word[i])) return false;
  return true;
}

bool isPlaceholder(char16_t c) {
  return c == u'0' || c == u'#' || c == u'?';
}

// Where a bracketed, quoted or escaped stretch starting at `i` ends (one past it).
std::size_t skipGroup(std::u16string_view s, std::size_t i) {
  char16_t c = s[i];
  if (c == u'"' || c == u'[') {
    std::size_t close = s.find(c == u'"' ? u'"' : u']', i + 1);
    return close == std::u16string_view::npos ? s.size() : close + 1;
  }
  // An escape, padding or fill character takes the next character with it, so a ";" or a quote in
  // that place is not read as syntax.
  if (c == u'\\' || c == u'!' || c == u'_' || c == u'*') return std::min(s.size(), i + 2);
  return i + 1;
}

// Semicolons inside quotes or brackets, or after an escape, do not split, because skipGroup steps
// over them. There is always at least one section, and "0;-0;" gives "0", "-0" and an empty third
// section.
std::vector<std::u16string_view> splitSections(std::u16string_view code) {
  std::vector<std::u16string_view> sections;
  std::size_t begin = 0;
  for (std::size_t i = 0; i < code.size();) {
    if (code[i] == u';') {
      sections.push_back(code.substr(begin, i - begin));
      begin = ++i;
      continue;
    }
    i = skipGroup(code, i);
  }
  sections.push_back(code.substr(begin));
  return sections;
}

// What a bracketed part means: colours are dropped, a currency symbol shows, anything else
// (conditions, elapsed times, locale-specific numerals) is outside the set.
void bracket(std::u16string_view content, Section& section) {
  static constexpr std::array<std::u16string_view, 8> kColours = {
      u"black", u"blue", u"cyan", u"green", u"magenta", u"red", u"white", u"yellow"};
  // A colour name must match whole, ignoring case. Any content that starts with "color" is dropped
  // as well.
  for (std::u16string_view colour : kColours)
    if (content.size() == colour.size() && startsWithNoCase(content, 0, colour)) return;
  if (startsWithNoCase(content, 0, u"color")) return;
  if (!content.empty() && content[0] == u'$') {
    // The symbol runs from after "$" to the first "-", or to the end when there is no "-". So
    // "[$USD]" shows "USD", and an empty symbol adds nothing.
    std::u16string_view symbol = content.substr(1, content.find(u'-') - 1);
    if (!symbol.empty()) section.tokens.push_back({Kind::Literal, std::u16string(symbol)});
    return;
  }
  section.supported = false;
}

void addLiteral(Section& section, std::u16string_view text) {
  if (!section.tokens.empty() && section.tokens.back().kind == Kind::Literal)
    section.tokens.back().text += text;
  else
    section.tokens.push_back({Kind::Literal, std::u16string(text)});
}

DatePart datePartOf(char16_t letter) {
  switch (lower(letter)) {
    case u'y':
      return DatePart::Year;
    case u'm':
      return DatePart::Month;
    case u'd':
      return DatePart::Day;
    case u'h':
      return DatePart::Hour;
    default:
      return DatePart::Second;
  }
}

// "m" and "mm" mean minutes right after an hour or right before a second.
void resolveMinutes(Section& section) {
  // Neighbours are taken among date tokens only, so the literal in "h:mm" or "mm:ss" does not
  // separate them. In "m/d" the "m" stays a month, and "mmm" or longer is always a month name.
  std::vector<Token*> dates;
  for (Token& t : section.tokens)
    if (t.kind == Kind::Date) dates.push_back(&t);
  for (std::size_t i = 0; i < dates.size(); ++i) {
    Token& t = *dates[i];
    if (t.part != DatePart::Month || t.width > 2) continue;
    bool afterHour = i > 0 && dates[i - 1]->part == DatePart::Hour;
    bool beforeSecond = i + 1 < dates.size() && dates[i + 1]->part == DatePart::Second;
    if (afterHour || beforeSecond) t.part = DatePart::Minute;
  }
}

// Walks the section once. A branch may move `next` past what it consumed; otherwise skipGroup's
// end is used, so quoted text, escapes and brackets are taken whole.
Section parseSection(std::u16string_view s) {
  Section section;
  bool afterDigits = false;  // the last thing read was a digit placeholder or scaling comma
  bool seenPoint = false;
  bool fraction = false;  // a "/" beside digit placeholders: a fraction, unless in a date
  for (std::size_t i = 0; i < s.size();) {
    char16_t c = s[i];
    std::size_t next = skipGroup(s, i);
    bool digitsBefore = afterDigits;
    afterDigits = false;
    if (c == u'"') {
      std::size_t close = s.find(u'"', i + 1);
      addLiteral(section,
                 s.substr(i + 1, close == std::u16string_view::npos ? close : close - i - 1));
    } else if (c == u'\\' || c == u'!') {
      if (i + 1 < s.size()) addLiteral(section, s.substr(i + 1, 1));
    } else if (c == u'_') {
      // A padding space stands for the width of the next character, which skipGroup has already
      // skipped.
      addLiteral(section, u" ");
    } else if (c == u'*') {
      // A fill repeats its character to the column's width; a wide column shows none.
    } else if (c == u'[') {
      std::size_t close = s.find(u']', i + 1);
      bracket(s.substr(i + 1, close == std::u16string_view::npos ? close : close - i - 1), section);
    } else if (startsWithNoCase(s, i, u"General")) {
      section.tokens.push_back(tokenOf(Kind::General));
      next = i + 7;
    } else if (isPlaceholder(c)) {
      section.tokens.push_back(tokenOf(Kind::Digit, c));
      section.hasDigits = true;
      afterDigits = true;
    } else if (c == u'.' && !seenPoint) {
      section.tokens.push_back(tokenOf(Kind::Point));
      seenPoint = true;
    } else if (c == u',') {
      // A comma between placeholders turns on grouping, but only before the point; after the point
      // it is dropped. A comma after placeholders with none following it scales the value. It sets
      // afterDigits again, so "0,," divides by a million. Anywhere else it is a literal.
      bool digitAfter = i + 1 < s.size() && isPlaceholder(s[i + 1]);
      if (digitsBefore && digitAfter) {
        if (!seenPoint) section.grouping = true;
      } else if (digitsBefore) {
        ++section.scaleCommas;
        afterDigits = true;
      } else {
        addLiteral(section, u",");
      }
    } else if (c == u'/' &&
               (digitsBefore || (i + 1 < s.size() && (isPlaceholder(s[i + 1]) ||
                                                      (s[i + 1] >= u'1' && s[i + 1] <= u'9'))))) {
      // A slash is a fraction bar when it follows a placeholder or precedes a placeholder or a
      // digit 1-9. In "d/m" neither holds, so it stays a literal.
      fraction = true;
      section.tokens.push_back(tokenOf(Kind::Slash));
      // A written denominator takes every digit after the slash, zeros included, so "0/100" fixes
      // 100; `next` then skips those digits.
      if (i + 1 < s.size() && s[i + 1] >= u'1' && s[i + 1] <= u'9') {
        // A denominator written as digits ("# ?/8", "0/100") is fixed.
        std::size_t end = i + 1;
        while (end < s.size() && s[end] >= u'0' && s[end] <= u'9') ++end;
        section.tokens.push_back({Kind::Denominator, std::u16string(s.substr(i + 1, end - i - 1))});
        next = end;
      }
    } else if (c == u'%') {
      section.tokens.push_back(tokenOf(Kind::Percent));
    } else if ((c == u'E' || c == u'e') && i + 1 < s.size() &&
               (s[i + 1] == u'+' || s[i + 1] == u'-')) {
      // An "E" is an exponent only with its sign. A bare "e" or "E" reaches the branch that marks
      // the section unsupported.
      section.tokens.push_back(tokenOf(Kind::Exponent, s[i + 1]));
      next = i + 2;
    } else if (c == u'@') {
      section.tokens.push_back(tokenOf(Kind::Text));
      section.hasText = true;
    } else if (startsWithNoCase(s, i, u"AM/PM") || startsWithNoCase(s, i, u"A/P")) {
      // When "AM/PM" matches, `next` skips all five characters, so its "M" is never read as a
      // month. The token keeps the case it was written in.
      std::size_t length = startsWithNoCase(s, i, u"AM/PM") ? 5 : 3;
      Token t{Kind::Date, std::u16string(s.substr(i, length))};
      t.part = DatePart::AmPm;
      section.tokens.push_back(t);
      section.isDate = true;
      next = i + length;
    } else if (std::u16string_view(u"ymdhs").find(lower(c)) != std::u16string_view::npos) {
      // A run of one letter, in any case, makes one token: "yyyy" is a year of width 4, and "MMM"
      // is a month of width 3.
      std::size_t end = i;
      while (end < s.size() && lower(s[end]) == lower(c)) ++end;
      Token t = tokenOf(Kind::Date);
      t.part = datePartOf(c);
      t.width = static_cast<int>(end - i);
      section.tokens.push_back(t);
      section.isDate = true;
      next = end;
    } else if (std::u16string_view(u"bBgGeE").find(c) != std::u16string_view::npos) {
      section.supported = false;  // other calendars and eras
    } else {
      addLiteral(section, s.substr(i, 1));
    }
    i = next;
  }
  if (section.isDate) {
    // Dates cannot mix with digit placeholders or "@", so fractional seconds such as "ss.00" fall
    // outside the set.
    if (section.hasDigits || section.hasText) section.supported = false;
    // Number tokens read inside a date become the characters they were written as, and a fixed
    // denominator keeps its digits as a literal.
    for (Token& t : section.tokens) {
      if (t.kind == Kind::Point) t = {Kind::Literal, u"."};
      if (t.kind == Kind::Percent) t = {Kind::Literal, u"%"};
      if (t.kind == Kind::Slash) t = {Kind::Literal, u"/"};
      if (t.kind == Kind::Denominator) t.kind = Kind::Literal;
      if (t.kind == Kind::Exponent || t.kind == Kind::General) section.supported = false;
    }
    resolveMinutes(section);
  } else if (fraction) {
    section.isFraction = true;
  }
  return section;
}

std::u16string ascii16(std::string_view text) {
  return std::u16string(text.begin(), text.end());
}

// Zero-pads to `width` but never truncates: padded(7, 2) is "07" and padded(123, 2) is "123".
std::u16string padded(int number, int width) {
  std::string digits = std::to_string(number);
  if (static_cast<int>(digits.size()) < width)
    digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
  return ascii16(digits);
}

// A date serial too small or large for a date shows as a column of "#".
const std::u16string kNoDate = u"########";

std::u16string formatDate(const Section& section, double value, DateSystem system) {
  static constexpr std::array<std::u16string_view, 12> kMonths = {
      u"January", u"February", u"March",     u"April",   u"May",      u"June",
      u"July",    u"August",   u"September", u"October", u"November", u"December"};
  static constexpr std::array<std::u16string_view, 7> kDays = {
      u"Sunday", u"Monday", u"Tuesday", u"Wednesday", u"Thursday", u"Friday", u"Saturday"};
  std::optional<DateTime> t = dateFromSerial(value, system);
  if (!t) return kNoDate;
  bool twelveHour = false;
  for (const Token& token : section.tokens)
    if (token.kind == Kind::Date && token.part == DatePart::AmPm) twelveHour = true;
  std::u16string out;
  for (const Token& token : section.tokens) {
    if (token.kind == Kind::Literal) {
      out += token.text;
      continue;
    }
    if (token.kind != Kind::Date) continue;
    // The month is taken as 1-12 and the weekday as 0 for Sunday, following the order of the
    // tables.
    const std::u16string_view month = kMonths[static_cast<std::size_t>(t->month - 1)];
    const std::u16string_view day = kDays[static_cast<std::size_t>(t->weekday)];
    switch (token.part) {
      case DatePart::Year:
        // Widths 1-2 give the last two digits and any wider width gives four, so "yyy" shows like
        // "yyyy".
        out += token.width <= 2 ? padded(t->year % 100, 2) : padded(t->year, 4);
        break;
      case DatePart::Month:
        // Month widths: 1-2 numeric, 3 abbreviated, 4 the full name, 5 or more the first letter
        // only.
        if (token.width <= 2)
          out += padded(t->month, token.width);
        else if (token.width == 3)
          out += month.substr(0, 3);
        else if (token.width == 4)
          out += month;
        else
          out += month.substr(0, 1);
        break;
      case DatePart::Day:
        if (token.width <= 2)
          out += padded(t->day, token.width);
        else
          out += token.width == 3 ? day.substr(0, 3) : day;
        break;
      case DatePart::Hour: {
        int hour = t->hour;
        // In 12-hour form, 0 and 12 show as 12 and 13 shows as 1. Hour, minute and second widths
        // are capped at two digits.
        if (twelveHour) hour = hour % 12 == 0 ? 12 : hour % 12;
        out += padded(hour, std::min(token.width, 2));
        break;
      }
      case DatePart::Minute:
        out += padded(t->minute, std::min(token.width, 2));
        break;
      case DatePart::Second:
        out += padded(t->second, std::min(token.width, 2));
        break;
      case DatePart::AmPm: {
        bool pm = t->hour >= 12;
        bool small = token.text[0] == u'a';
        std::u16string mark = token.text.size() == 3 ? (pm ? u"P" : u"A") : (pm ? u"PM" : u"AM");
        if (small)
          for (char16_t& ch : mark) ch = lower(ch);
        out += mark;
        break;
      }
    }
  }
  return out;
}

// Digits laid into placeholders from the right; digits beyond the placeholders go to the
// first one, missing digits show as "0", " " or nothing by the placeholder.
std::vector<std::u16string> fillFromRight(const std::string& digits,
                                          const std::vector<char16_t>& placeholders) {
  std::vector<std::u16string> out(placeholders.size());
  std::size_t left = digits.size();
  for (std::size_t j = placeholders.size(); j-- > 0;) {
    if (left > 0) {
      out[j] = std::u16string(1, static_cast<char16_t>(digits[--left]));
    } else if (placeholders[j] == u'0') {
      out[j].assign(1, u'0');
    } else if (placeholders[j] == u'?') {
      out[j].assign(1, u' ');
    }
  }
  // Overflow digits join the first placeholder: "12345" placed into two "0" placeholders gives
  // "1234" and "5". With no placeholders the digits are dropped here, and formatDigits prints them
  // as `unplaced` instead.
  if (left > 0 && !out.empty()) out[0] = ascii16(digits.substr(0, left)) + out[0];
  return out;
}

// Thousands separators between the integer digits, counted from the right.
void group(std::vector<std::u16string>& integer) {
  // Counts digit characters from the right across all pieces, so a piece holding overflow digits
  // is split too. The pieces "1234", "5", "6" become "123,4", "5", "6", which reads "123,456".
  // Spaces from "?" are not counted.
  int seen = 0;
  for (std::size_t j = integer.size(); j-- > 0;) {
    std::u16string grouped;
    const std::u16string& piece = integer[j];
    for (std::size_t k = piece.size(); k-- > 0;) {
      bool digit = piece[k] >= u'0' && piece[k] <= u'9';
      if (digit && seen > 0 && seen % 3 == 0) grouped.insert(grouped.begin(), u',');
      grouped.insert(grouped.begin(), piece[k]);
      if (digit) ++seen;
    }
    integer[j] = std::move(grouped);
  }
}

// The fraction digits, trailing zeros dropped where "#" or "?" stand.
std::vector<std::u16string> fillFraction(const std::string& digits,
                                         const std::vector<char16_t>& placeholders) {
  std::vector<std::u16string> out(placeholders.size());
  bool trailing = true;
  // Reads digits[j] for each placeholder position. Only the run of zeros at the right is dropped:
  // "05" under "##" stays "05", while "50" under "0#" becomes "5".
  for (std::size_t j = placeholders.size(); j-- > 0;) {
    char digit = digits[j];
    if (trailing && digit == '0' && placeholders[j] != u'0') {
      if (placeholders[j] == u'?') out[j].assign(1, u' ');
      continue;
    }
    trailing = false;
    out[j] = std::u16string(1, static_cast<char16_t>(digit));
  }
  return out;
}

int floorDiv(int a, int b) {
  // Rounds toward negative infinity for a positive b: floorDiv(-1, 3) is -1 and floorDiv(-4, 3) is
  // -2.
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

std::u16string formatDigits(const Section& section, double magnitude) {
  std::vector<char16_t> integerHolders, fractionHolders, exponentHolders;
  const Token* exponentToken = nullptr;
  int percents = 0;
  bool general = false;
  bool seenPoint = false;
  for (const Token& t : section.tokens) {
    if (t.kind == Kind::Digit) {
      (exponentToken ? exponentHolders
       : seenPoint   ? fractionHolders
                     : integerHolders)
          .push_back(t.symbol);
    } else if (t.kind == Kind::Point) {
      seenPoint = true;
    } else if (t.kind == Kind::Exponent) {
      exponentToken = &t;
    } else if (t.kind == Kind::Percent) {
      ++percents;
    } else if (t.kind == Kind::General) {
      general = true;
    }
  }
  // Each "%" multiplies by 100 and each scaling comma divides by 1000, before any rounding.
  for (int i = 0; i < percents; ++i) magnitude *= 100.0;
  for (int i = 0; i < section.scaleCommas; ++i) magnitude /= 1000.0;

  const int decimals = static_cast<int>(fractionHolders.size());
  FixedDigits fixed;
  int exponent = 0;
  if (exponentToken) {
    const int holders = static_cast<int>(integerHolders.size());
    // More than one integer placeholder with a leading "#" means engineering form, where the
    // exponent is a multiple of the placeholder count: 12345 under "##0.0E+0" takes exponent 3 and
    // mantissa 12.345. Otherwise the exponent fills exactly the integer placeholders: 12345 under
    // "0.00E+00" takes exponent 4.
    const bool engineering = holders > 1 && integerHolders.front() == u'#';
    auto exponentFor = [&](int magnitudeExponent) {
      if (engineering) return floorDiv(magnitudeExponent, holders) * holders;
      return holders == 0 ? magnitudeExponent + 1 : magnitudeExponent - holders + 1;
    };
    if (magnitude != 0.0) {
      exponent = exponentFor(fifteenDigits(magnitude).exponent);
      fixed = fixedDigits(magnitude / std::pow(10.0, exponent), decimals);
      // Rounding can carry the mantissa into one more digit (9.99 → 10.0).
      int allowed = engineering ? holders : std::max(holders, 1);
      if (static_cast<int>(fixed.integer.size()) > allowed) {
        exponent = exponentFor(fifteenDigits(magnitude).exponent + 1);
        fixed = fixedDigits(magnitude / std::pow(10.0, exponent), decimals);
      }
    } else {
      fixed = fixedDigits(0.0, decimals);
    }
  } else {
    fixed = fixedDigits(magnitude, decimals);
  }

  std::vector<std::u16string> integer = fillFromRight(fixed.integer, integerHolders);
  if (section.grouping) group(integer);
  std::vector<std::u16string> fraction = fillFraction(fixed.fraction, fractionHolders);
  std::vector<std::u16string> exponentDigits;
  if (exponentToken) {
    std::string digits = std::to_string(std::abs(exponent));
    // A zero exponent has no digits, so "0" placeholders show zeros. When only "#" placeholders
    // stand there, the last one is set to "0", so 1 under "0.0E+#" shows "1.0E+0".
    if (digits == "0") digits.clear();
    exponentDigits = fillFromRight(digits, exponentHolders);
    if (digits.empty() &&
        std::find(exponentHolders.begin(), exponentHolders.end(), u'0') == exponentHolders.end() &&
        !exponentDigits.empty())
      exponentDigits.back() = u"0";
  }
  // Integer digits with no placeholder of their own show before the point.
  std::u16string unplaced = integerHolders.empty() ? ascii16(fixed.integer) : u"";

  std::u16string out;
  std::size_t i = 0, f = 0, e = 0;
  seenPoint = false;
  bool inExponent = false;
  // Each digit placeholder takes the next piece of its own region. The counters i, f and e follow
  // the same order in which the placeholders were collected.
  for (const Token& t : section.tokens) {
    switch (t.kind) {
      case Kind::Literal:
        out += t.text;
        break;
      case Kind::Digit:
        if (inExponent)
          out += exponentDigits[e++];
        else if (seenPoint)
          out += fraction[f++];
        else
          out += integer[i++];
        break;
      case Kind::Point:
        // Digits without placeholders go out once, before the point or the "E", whichever comes
        // first.
        out += unplaced;
        unplaced.clear();
        out += u'.';
        seenPoint = true;
        break;
      case Kind::Percent:
        out += u'%';
        break;
      case Kind::Exponent:
        out += unplaced;
        unplaced.clear();
        out += u'E';
        // A minus shows for any negative exponent; a plus shows only when the code wrote "E+".
        if (exponent < 0)
          out += u'-';
        else if (t.symbol == u'+')
          out += u'+';
        inExponent = true;
        break;
      case Kind::General:
        if (!general) break;
        out += formatGeneral(magnitude);
        break;
      case Kind::Text:
      case Kind::Date:
      case Kind::Slash:
      case Kind::Denominator:
        break;
    }
  }
  return out;
}

// What each digit placeholder of a fraction section stands for.
enum class FractionPart { Whole, Numerator, Denominator };

std::u16string spaces(std::size_t count) {
  return std::u16string(count, u' ');
}

// A fraction section: [whole placeholders, a literal such as a space,] numerator placeholders,
// "/", denominator placeholders or digits. The denominator is the closest one with as many
// digits as it has placeholders, or the fixed one; its digits stand from the left ("?" pads
// with a space). A fraction of 0 beside a whole part shows as spaces, and a whole part of 0
// beside a fraction shows nothing ("#") so that 0.5 under "# ?/?" is " 1/2".
std::optional<std::u16string> formatFraction(const Section& section, double magnitude) {
  const std::vector<Token>& tokens = section.tokens;
  std::size_t slash = tokens.size();
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const Kind k = tokens[i].kind;
    if (k == Kind::Slash) {
      if (slash != tokens.size()) return std::nullopt;  // one fraction only
      slash = i;
    } else if (k != Kind::Literal && k != Kind::Digit && k != Kind::Denominator) {
      return std::nullopt;  // a point, percent, exponent or General beside a fraction
    }
  }
  // Scaling commas are not applied to fractions, so a section with them is rejected.
  if (slash == tokens.size() || section.scaleCommas > 0) return std::nullopt;

  std::vector<FractionPart> parts(tokens.size(), FractionPart::Whole);
  std::vector<char16_t> whole, numerator, denominator;
  std::size_t numeratorStart = slash;
  while (numeratorStart > 0 && tokens[numeratorStart - 1].kind == Kind::Digit) --numeratorStart;
  // The numerator is the unbroken run of placeholders right before the slash. Every earlier
  // placeholder belongs to the whole part, even one past a literal.
  if (numeratorStart == slash) return std::nullopt;
  std::int64_t fixedDenominator = 0;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const Token& t = tokens[i];
    if (t.kind == Kind::Denominator) {
      // A fixed denominator must follow the slash directly and has at most nine digits, so the
      // accumulation stays well inside int64.
      if (i != slash + 1 || t.text.size() > 9) return std::nullopt;
      for (char16_t d : t.text) fixedDenominator = fixedDenominator * 10 + (d - u'0');
    }
    if (t.kind != Kind::Digit) continue;
    if (i < numeratorStart) {
      whole.push_back(t.symbol);
    } else if (i < slash) {
      parts[i] = FractionPart::Numerator;
      numerator.push_back(t.symbol);
    } else if (denominator.size() == i - slash - 1) {
      parts[i] = FractionPart::Denominator;
      denominator.push_back(t.symbol);
    } else {
      return std::nullopt;  // placeholders after the denominator
    }
  }
  // Exactly one of placeholders or written digits must give the denominator; both or neither
  // fails.
  if (denominator.empty() == (fixedDenominator == 0)) return std::nullopt;

  const std::optional<FractionValue> value =
      fractionOf(magnitude, !whole.empty(), static_cast<int>(denominator.size()), fixedDenominator);
  if (!value) return std::nullopt;
  // With a whole part present, a zero numerator blanks the slash, the numerator and the
  // denominator to spaces of the same width: 3 under "# ?/?" shows "3" followed by four spaces.
  const bool blank = !whole.empty() && value->numerator == 0;

  std::string wholeDigits = std::to_string(value->whole);
  // Beside a shown fraction, a zero whole part leaves only what its placeholders pad with: nothing
  // for "#", a zero for "0". Beside a blanked fraction the "0" digit is printed.
  if (value->whole == 0 && !blank) wholeDigits.clear();
  std::vector<std::u16string> wholePieces = fillFromRight(wholeDigits, whole);
  if (section.grouping) group(wholePieces);
  std::vector<std::u16string> numeratorPieces =
      fillFromRight(std::to_string(value->numerator), numerator);
  const std::string denominatorDigits = std::to_string(value->denominator);
  std::vector<std::u16string> denominatorPieces(denominator.size());
  for (std::size_t j = 0; j < denominator.size(); ++j) {
    if (j < denominatorDigits.size())
      denominatorPieces[j] = std::u16string(1, static_cast<char16_t>(denominatorDigits[j]));
    else if (denominator[j] != u'#')
      denominatorPieces[j] = u" ";
  }

  std::u16string out;
  std::size_t w = 0, n = 0, d = 0;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const Token& t = tokens[i];
    std::u16string piece;
    if (t.kind == Kind::Literal) {
      out += t.text;
      continue;
    }
    if (t.kind == Kind::Slash) {
      piece = u"/";
    } else if (t.kind == Kind::Denominator) {
      piece = t.text;
    } else if (parts[i] == FractionPart::Whole) {
      out += wholePieces[w++];
      continue;
    } else if (parts[i] == FractionPart::Numerator) {
      piece = numeratorPieces[n++];
    } else {
      piece = denominatorPieces[d++];
    }
    out += blank ? spaces(piece.size()) : piece;
  }
  return out;
}

}  // namespace

std::optional<std::u16string> formatWithCode(double value, std::u16string_view code,
                                             DateSystem system) {
  if (!std::isfinite(value)) return std::nullopt;
  std::vector<std::u16string_view> parts = splitSections(code);
  // A fourth section is for text, so at most three are read for numbers. With one section, every
  // value uses it, and negatives get a "-" in front. With two or three, negatives take the second
  // section without a sign, and zero takes the third only when there are three.
  const std::size_t numberSections = std::min<std::size_t>(parts.size(), 3);
  std::size_t chosen = 0;
  bool minus = false;
  if (numberSections == 1) {
    minus = value < 0;
  } else if (value < 0) {
    chosen = 1;
  } else if (value == 0 && numberSections == 3) {
    chosen = 2;
  }
  Section section = parseSection(parts[chosen]);
  if (!section.supported) return std::nullopt;
  const double magnitude = std::fabs(value);
  if (section.isDate) {
    // Any negative value that reaches a date section shows the hash column.
    if (value < 0) return kNoDate;
    return formatDate(section, magnitude, system);
  }
  if (section.hasText) return std::nullopt;  // "@" shows numbers as General
  if (section.isFraction) {
    std::optional<std::u16string> shown = formatFraction(section, magnitude);
    if (!shown) return std::nullopt;
    return minus ? u"-" + *shown : *shown;
  }
  bool hasGeneral = false;
  for (const Token& t : section.tokens) hasGeneral = hasGeneral || t.kind == Kind::General;
  if (hasGeneral && section.hasDigits) return std::nullopt;
  std::u16string shown = formatDigits(section, magnitude);
  return minus ? u"-" + shown : shown;
}

std::u16string formatTextWithCode(std::u16string_view text, std::u16string_view code) {
  std::vector<std::u16string_view> parts = splitSections(code);
  Section section;
  // A fourth section always formats text. Without one, only a single section with "@" and no
  // digits or date parts applies; any other code leaves the text unchanged.
  if (parts.size() >= 4) {
    section = parseSection(parts[3]);
  } else {
    section = parseSection(parts[0]);
    if (parts.size() > 1 || !section.hasText || section.hasDigits || section.isDate)
      return std::u16string(text);
  }
  if (!section.supported) return std::u16string(text);
  std::u16string out;
  // Only literals and "@" print. Every "@" repeats the text, and all other tokens are dropped.
  for (const Token& t : section.tokens) {
    if (t.kind == Kind::Literal) out += t.text;
    if (t.kind == Kind::Text) out += text;
  }
  return out;
}

}  // namespace gw::sheet
