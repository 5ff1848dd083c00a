/*
 * busNameOf splits the ProgID at each dot and passes every element to appendElement, which
 * lower-cases it and escapes bytes through appendEscaped. The length limit is checked only once
 * the whole name is built.
 */
#include "platform/bus/bus_names.h"

namespace gw::bus {

namespace {

// The longest bus name the message bus accepts.
constexpr std::size_t kMaxBusName = 255;

bool isLowerAlnum(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

void appendEscaped(std::string& out, unsigned char c) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '_';
  out += kHex[c >> 4];
  out += kHex[c & 0xF];
}

void appendElement(std::string& out, std::string_view element) {
  if (element.empty()) {
    out += '_';
    return;
  }
  for (std::size_t i = 0; i < element.size(); ++i) {
    auto c = static_cast<unsigned char>(element[i]);
    if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c - 'A' + 'a');
    const bool leadingDigit = i == 0 && c >= '0' && c <= '9';
    if (isLowerAlnum(c) && !leadingDigit)
      out += static_cast<char>(c);
    else
      appendEscaped(out, c);
  }
}

}  // namespace

std::optional<std::string> busNameOf(std::string_view progId) {
  if (progId.empty()) return std::nullopt;
  std::string name(kProgIdBusPrefix);
  std::size_t start = 0;
  for (;;) {
    const std::size_t dot = progId.find('.', start);
    name += '.';
    // With npos as the count, substr takes the rest of the string. So "A..b" gives the elements
    // "A", "" and "b", which adds ".a._.b" after the prefix.
    appendElement(name, progId.substr(start, dot == std::string_view::npos ? dot : dot - start));
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  if (name.size() > kMaxBusName) return std::nullopt;
  return name;
}

}  // namespace gw::bus
