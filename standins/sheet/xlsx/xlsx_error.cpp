/*
 * Builds the text of an XlsxError as "file: part: what", with the part and its separator dropped
 * when the part is empty, while the error keeps file and part apart for callers. PartContext::fail
 * throws such an error, and quoteForMessage shortens untrusted text for these messages.
 */
#include "standins/sheet/xlsx/xlsx_error.h"

#include <cstdio>

namespace gw::sheet::xlsx {

namespace {

std::string compose(std::string_view file, std::string_view part, std::string_view what) {
  std::string text(file);
  text += ": ";
  if (!part.empty()) {
    text += part;
    text += ": ";
  }
  text += what;
  return text;
}

}  // namespace

XlsxError::XlsxError(std::string_view file, std::string_view part, std::string_view what)
    : std::runtime_error(compose(file, part, what)), file_(file), part_(part) {}

void PartContext::fail(std::string_view what) const {
  throw XlsxError(file, part, what);
}

std::string quoteForMessage(std::string_view text) {
  constexpr std::size_t kShown = 40;
  std::string out = "'";
  for (std::size_t i = 0; i < text.size() && i < kShown; ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    // Bytes below 0x20 and DEL show as \xNN, so a tab becomes \x09; bytes from 0x80 upward pass as
    // they are.
    if (c < 0x20 || c == 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
      out += escaped;
    } else {
      out += static_cast<char>(c);
    }
  }
  if (text.size() > kShown) out += "...";
  return out + "'";
}

}  // namespace gw::sheet::xlsx
