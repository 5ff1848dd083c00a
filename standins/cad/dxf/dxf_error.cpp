/*
 * Builds DxfError messages of the form "source, line N: what", leaving the line part out when it
 * is 0. Also quotes untrusted text for such messages, showing at most 40 bytes.
 */
#include "standins/cad/dxf/dxf_error.h"

namespace gw::cad::dxf {

namespace {

std::string composeMessage(std::string_view source, std::size_t line, std::string_view what) {
  std::string message(source);
  if (line > 0) message += ", line " + std::to_string(line);
  message += ": ";
  message += what;
  return message;
}

}  // namespace

DxfError::DxfError(std::string_view source, std::size_t line, std::string_view what)
    : std::runtime_error(composeMessage(source, line, what)), source_(source), line_(line) {}

std::string quoteForMessage(std::string_view text) {
  constexpr std::size_t kShown = 40;
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = "'";
  // Printable ASCII bytes are kept as they are, and any other byte becomes \x and two upper-case
  // hex digits. For example, 0xE9 gives \xE9 (0xE9 >> 4 is E, 0xE9 & 0xF is 9). A 50-byte text
  // shows its first 40 bytes followed by ...'.
  for (std::size_t i = 0; i < text.size() && i < kShown; ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x7F) {
      out.push_back(static_cast<char>(c));
    } else {
      out += "\\x";
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 0xF]);
    }
  }
  out += text.size() > kShown ? "...'" : "'";
  return out;
}

}  // namespace gw::cad::dxf
