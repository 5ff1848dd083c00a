#include "word2cad/row_cutting.h"

#include "platform/codepage936.h"
#include "platform/text.h"

namespace gw::word2cad {

std::size_t CharacterBytes(char32_t character) {
  if (character < 0x80) return 1;
  std::u16string one;
  appendCodePoint(one, character);
  const std::string bytes = toCp936(one);
  return bytes == "?" ? 2 : bytes.size();
}

std::u16string TextForRows(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    switch (c) {
      case u'\r':
        if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        out.push_back(u'\n');
        break;
      case u'\n':
      case u'\v':
      case u'\f':
        out.push_back(u'\n');
        break;
      case u'\t':
        out.push_back(u' ');
        break;
      default:
        if (c >= 0x20 && c != 0x7F) out.push_back(c);
        break;
    }
  }
  return out;
}

std::size_t TextBytes(std::u16string_view text) {
  std::size_t bytes = 0;
  for (std::size_t at = 0; at < text.size();) {
    bytes += CharacterBytes(nextCodePoint(text, at));
  }
  return bytes;
}

std::u16string_view TakeRow(std::u16string_view& text, std::size_t bytesPerRow,
                            std::size_t& bytes) {
  bytes = 0;
  std::size_t at = 0;
  while (at < text.size() && bytes < bytesPerRow && text[at] != u'\n') {
    bytes += CharacterBytes(nextCodePoint(text, at));
  }
  std::u16string_view row = text.substr(0, at);
  if (at < text.size() && text[at] == u'\n') {
    ++at;
    ++bytes;
  }
  text.remove_prefix(at);
  return row;
}

std::size_t UnusedRowBytes(std::u16string_view text, std::size_t bytesPerRow) {
  std::size_t unused = 0;
  std::size_t bytes = 0;
  while (!text.empty()) {
    if (text.front() == u'\n') {  // a blank paragraph takes no row
      text.remove_prefix(1);
      continue;
    }
    const std::size_t before = text.size();
    const std::u16string_view row = TakeRow(text, bytesPerRow, bytes);
    const bool endedByBreak = before - row.size() > text.size();
    if (endedByBreak && !text.empty() && bytes < bytesPerRow) unused += bytesPerRow - bytes;
  }
  return unused;
}

}  // namespace gw::word2cad
