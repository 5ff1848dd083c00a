/*
 * Converts between the workbook file's spelling of texts, numbers, whole numbers, booleans and ISO
 * dates and the program's values. decodeText and encodeText undo each other over "_xHHHH_"
 * escapes. Encoding escapes the characters XML cannot carry, and also the "_" of any literal run
 * that would read as an escape, so decoding gives the text back. The parse functions trim blanks,
 * tabs and line breaks first, and they return nothing rather than failing, so the caller chooses
 * the default. parseIsoDate uses the same digit, number and trimming helpers and turns the date
 * into a serial in the workbook's date system.
 */
#include "standins/sheet/xlsx/value_text.h"

#include <charconv>
#include <cmath>

#include "platform/text.h"
#include "standins/sheet/date_serial.h"

namespace gw::sheet::xlsx {

namespace {

// The unit an escape at `at` stands for, or -1 when there is no escape there.
int escapeAt(std::u16string_view text, std::size_t at) {
  // An escape is exactly seven units: "_", "x" or "X", four hex digits and "_". The size test
  // comes first so that the later indexes stay inside the text.
  if (text.size() - at < 7 || text[at] != u'_' || (text[at + 1] != u'x' && text[at + 1] != u'X') ||
      text[at + 6] != u'_')
    return -1;
  int value = 0;
  // Four hex digits give 0..0xFFFF, so the value always fits one UTF-16 unit; "_x0041_" gives
  // 0x41.
  for (std::size_t i = at + 2; i < at + 6; ++i) {
    int digit = hexDigitValue(text[i]);
    if (digit < 0) return -1;
    value = value * 16 + digit;
  }
  return value;
}

bool needsEscape(char16_t c) {
  // A carriage return is below 0x20 and so is escaped here, while tab and line feed pass; 0xFFFE
  // and 0xFFFF are not XML characters.
  return (c < 0x20 && c != u'\t' && c != u'\n') || c == 0xFFFE || c == 0xFFFF;
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\n' ||
                           text.front() == '\r'))
    text.remove_prefix(1);
  while (!text.empty() &&
         (text.back() == ' ' || text.back() == '\t' || text.back() == '\n' || text.back() == '\r'))
    text.remove_suffix(1);
  return text;
}

}  // namespace

std::u16string decodeText(std::string_view utf8) {
  std::u16string text = utf8ToUtf16(utf8);
  // A text without any "_" can hold no escape, so the converted text is returned as it is.
  if (text.find(u'_') == std::u16string::npos) return text;
  std::u16string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    int unit = escapeAt(text, i);
    if (unit >= 0) {
      out += static_cast<char16_t>(unit);
      // Skips the whole escape. A malformed run such as "_x00G1_" is copied unit by unit instead.
      i += 7;
    } else {
      out += text[i++];
    }
  }
  return out;
}

std::string encodeText(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  static constexpr char16_t kHex[] = u"0123456789ABCDEF";
  for (std::size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    // Escaping the underscore of an escape-shaped run keeps it literal: "_x0041_" is written
    // "_x005F_x0041_", which decodes to "_" followed by the untouched "x0041_".
    if (needsEscape(c) || (c == u'_' && escapeAt(text, i) >= 0)) {
      out += u"_x";
      // Writes four hex digits, most significant first, so a carriage return (0x0D) gives
      // "_x000D_".
      for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(c >> shift) & 0xF];
      out += u'_';
    } else {
      out += c;
    }
  }
  return utf16ToUtf8(out);
}

std::string numberText(double value) {
  // This also catches -0.0, which compares equal to 0.0, so it is written "0" rather than "-0".
  if (value == 0.0) return "0";
  char buffer[32];
  // std::to_chars without a format gives the shortest text that reads back to the same double.
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, end);
}

std::optional<double> parseNumber(std::string_view text) {
  text = trimmed(text);
  // std::from_chars refuses a leading "+", so one is dropped here; "+2.5" reads as 2.5.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be consumed, so "12abc" gives nothing. The finiteness test refuses the
  // infinities and NaN that from_chars would accept.
  if (error != std::errc() || end != text.data() + text.size() || text.empty() ||
      !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::optional<std::uint32_t> parseIndex(std::string_view text, std::uint32_t max) {
  text = trimmed(text);
  std::uint32_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // An unsigned from_chars takes no sign, so "-1" and "+1" fail. "1.5" fails on its leftover text,
  // a number past 32 bits fails as out of range, and the value must also not exceed max.
  if (error != std::errc() || end != text.data() + text.size() || text.empty() || value > max)
    return std::nullopt;
  return value;
}

bool parseBool(std::string_view text, bool fallback) {
  text = trimmed(text);
  // Matching is exact after trimming, so "True" or "yes" give the fallback.
  if (text == "1" || text == "true") return true;
  if (text == "0" || text == "false") return false;
  return fallback;
}

}  // namespace gw::sheet::xlsx

namespace gw::sheet::xlsx {

namespace {

// `count` digits at `at` as a number, or -1.
int digitsAt(std::string_view text, std::size_t at, std::size_t count) {
  // A text that is too short gives -1 rather than reading past its end.
  if (text.size() < at + count) return -1;
  int value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

}  // namespace

std::optional<double> parseIsoDate(std::string_view text, bool date1904) {
  text = trimmed(text);
  int year = digitsAt(text, 0, 4), month = digitsAt(text, 5, 2), day = digitsAt(text, 8, 2);
  // A day read by digitsAt means the text has at least ten characters, so text[4] and text[7] are
  // inside it.
  if (year < 0 || month < 0 || day < 0 || text[4] != '-' || text[7] != '-') return std::nullopt;
  std::optional<double> serial =
      serialFromDate(year, month, day, date1904 ? DateSystem::From1904 : DateSystem::From1900);
  if (!serial) return std::nullopt;
  // A bare date gives the serial of midnight on that day.
  if (text.size() == 10) return serial;
  int hour = digitsAt(text, 11, 2), minute = digitsAt(text, 14, 2);
  // Hour 24 is accepted. Minute digits being present means at least sixteen characters, so
  // text[13] is inside the text.
  if (text[10] != 'T' || hour < 0 || hour > 24 || minute < 0 || minute > 59 || text[13] != ':')
    return std::nullopt;
  double seconds = 0;
  std::size_t at = 16;
  if (at < text.size() && text[at] == ':') {
    // The seconds run over digits and points, so "05.25Z" yields "05.25" and leaves "Z" as the
    // zone.
    std::size_t end = text.find_first_not_of("0123456789.", at + 1);
    if (end == std::string_view::npos) end = text.size();
    std::optional<double> s = parseNumber(text.substr(at + 1, end - at - 1));
    // Seconds up to but not including 61 are accepted, which leaves room for a leap second.
    if (!s || *s < 0 || *s >= 61) return std::nullopt;
    seconds = *s;
    at = end;
  }
  std::string_view zone = text.substr(at);
  // A zone may be empty, "Z", or anything that begins with a sign. Only that first character is
  // checked, and the offset never shifts the time.
  if (!zone.empty() && zone != "Z" && zone.front() != '+' && zone.front() != '-')
    return std::nullopt;
  // The time of day is a fraction of 86400 seconds: 10:30:00 adds 37800 / 86400 = 0.4375 to the
  // day's serial.
  return *serial + (hour * 3600.0 + minute * 60.0 + seconds) / 86400.0;
}

}  // namespace gw::sheet::xlsx
