/*
 * Writes the code lines and values of new tags as text. Codes 0 to 999 are copied from a table
 * built at compile time; other codes and integer values are right-aligned with to_chars and blank
 * padding. TagLines gathers lines in a 1024-byte buffer: room() flushes when the next tag might
 * not fit, the tag is written at the place it returns, and done() records the new fill. A value
 * too long for the buffer goes straight to the output string.
 */
#include "standins/cad/dxf/tag_lines.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "standins/cad/dxf/group_code.h"
#include "standins/cad/dxf/number_text.h"

namespace gw::cad::dxf {

namespace {

// The texts of the codes 0 .. 999, which every new record's tags take theirs from.
constexpr std::array<char, 3000> kCodeTexts = [] {
  std::array<char, 3000> texts{};
  for (std::size_t code = 0; code < 1000; ++code) {
    // Each code takes three characters, with blanks for leading zeros: 7 gives "  7", 42 gives "
    // 42" and 305 gives "305".
    texts[3 * code] = code < 100 ? ' ' : static_cast<char>('0' + code / 100);
    texts[3 * code + 1] = code < 10 ? ' ' : static_cast<char>('0' + code / 10 % 10);
    texts[3 * code + 2] = static_cast<char>('0' + code % 10);
  }
  return texts;
}();

// `value` right-aligned in `width` columns (printf's "%*d") at `at`.
char* writePadded(char* at, std::int64_t value, int width) {
  char digits[kIntegerTextRoom];
  // kIntegerTextRoom holds any 64-bit integer with its sign.
  const auto [digitsEnd, ec] = std::to_chars(digits, digits + sizeof digits, value);
  const auto count = static_cast<std::size_t>(digitsEnd - digits);
  // A width smaller than the digit count adds no blanks: 12345 in width 3 is written as all five
  // digits.
  const std::size_t blanks =
      static_cast<std::size_t>(width) > count ? static_cast<std::size_t>(width) - count : 0;
  std::memset(at, ' ', blanks);
  std::memcpy(at + blanks, digits, count);
  return at + blanks + count;
}

}  // namespace

char* writeCodeText(char* at, int code) {
  // Codes outside the table, negative or 1000 and up such as 1071, are padded to three columns the
  // same way.
  if (code < 0 || code > 999) return writePadded(at, code, 3);
  std::memcpy(at, &kCodeTexts[static_cast<std::size_t>(3 * code)], 3);
  return at + 3;
}

char* writeIntegerText(char* at, int code, std::int64_t value) {
  return writePadded(at, value, integerWidthOf(code));
}

void TagLines::text(int code, std::string_view value) {
  // The test compares against the whole buffer, not what is left, so only a tag that could never
  // fit an empty buffer skips it.
  if (kCodeLineRoom + value.size() + kLineEndRoom > sizeof pending_) {
    // Too long for the buffer: straight to the bytes.
    flush();
    char line[kCodeLineRoom];
    bytes_.append(line, static_cast<std::size_t>(codeLine(line, code) - line)).append(value);
    bytes_.append(crLf_ ? "\r\n" : "\n");
    return;
  }
  // room() reserves space for the code line, the value and the line end; codeLine writes the code
  // and its line end and returns where the value goes.
  char* at = codeLine(room(value.size()), code);
  std::memcpy(at, value.data(), value.size());
  done(lineEnded(at + value.size()));
}

void TagLines::number(int code, double value) {
  if (!std::isfinite(value)) throw std::invalid_argument("a DXF number must be finite");
  // The full kNumberTextRoom is reserved though fewer characters may end up written, since
  // writeNumberText copies digits in blocks past the text's end.
  done(lineEnded(writeNumberText(codeLine(room(kNumberTextRoom), code), value)));
}

void TagLines::integer(int code, std::int64_t value) {
  done(lineEnded(writeIntegerText(codeLine(room(kIntegerTextRoom), code), code, value)));
}

void TagLines::flush() {
  bytes_.append(pending_, used_);
  used_ = 0;
}

char* TagLines::room(std::size_t valueSize) {
  // With used_ at 1000, a 10-byte value needs 1000 + 6 + 10 + 2 = 1018 bytes and fits; a 20-byte
  // value needs 1028 and flushes first.
  if (used_ + kCodeLineRoom + valueSize + kLineEndRoom > sizeof pending_) flush();
  return pending_ + used_;
}

char* TagLines::lineEnded(char* at) const {
  // The CR is written only when CRLF line ends were asked for.
  if (crLf_) *at++ = '\r';
  *at++ = '\n';
  return at;
}

}  // namespace gw::cad::dxf
