/*
 * Formats outside values for error messages: quotedValue walks the input one UTF-8 character at a
 * time, using utf8Length to decide whether to copy bytes or escape them. readableNumber prints
 * doubles in round-trip form.
 */
#include "platform/message_text.h"

#include <charconv>
#include <cmath>

namespace gw {

namespace {

// The length of the UTF-8 character starting at `at`, or 0 when the bytes there are none.
std::size_t utf8Length(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  // Lead bytes 0xC0, 0xC1 and anything from 0xF5 up are never valid, so they give 0 and are
  // escaped byte by byte.
  std::size_t length = lead < 0x80                   ? 1
                       : lead >= 0xC2 && lead < 0xE0 ? 2
                       : lead >= 0xE0 && lead < 0xF0 ? 3
                       : lead >= 0xF0 && lead < 0xF5 ? 4
                                                     : 0;
  if (length == 0 || at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i)
    if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return 0;
  return length;
}

}  // namespace

std::string quotedValue(std::string_view value, std::size_t most) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = "'";
  std::size_t shown = 0;
  std::size_t at = 0;
  // shown counts characters, not bytes: an escaped byte counts as one. Example: "ab\n" gives
  // 'ab\x0A' and stops well within the default 40.
  for (; at < value.size() && shown < most; ++shown) {
    const auto byte = static_cast<unsigned char>(value[at]);
    const std::size_t length = utf8Length(value, at);
    if (length == 0 || byte < 0x20 || byte == 0x7F) {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
      ++at;
    } else {
      out.append(value, at, length);
      at += length;
    }
  }
  if (at < value.size()) out += "...";
  return out + "'";
}

std::string readableNumber(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  char buffer[32];
  // to_chars without a format gives the shortest form that reads back exactly; 32 bytes is enough
  // for any double.
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return error == std::errc() ? std::string(buffer, end) : "?";
}

}  // namespace gw
