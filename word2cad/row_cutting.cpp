/*
 * Turns the word processor's text into rows measured in code-page bytes: text is normalised, then
 * counted or cut character by character with CharacterBytes.
 */
#include "word2cad/row_cutting.h"

#include "platform/codepage936.h"
#include "platform/text.h"

namespace gw::word2cad {

std::size_t CharacterBytes(char32_t character) {
  if (character < 0x80) return 1;
  // Every other character the code page holds takes two bytes, but for the euro sign, which
  // some versions of it hold in one.
  constexpr char32_t kEuro = 0x20AC;
  // Computed once; a conversion that yields "?" counts as two bytes, otherwise the converted
  // length is used.
  static const std::size_t euroBytes = toCp936(u"\u20AC") == "?" ? 2 : toCp936(u"\u20AC").size();
  return character == kEuro ? euroBytes : 2;
}

std::u16string TextForRows(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    switch (c) {
      case u'\r':
        // A "\r\n" pair is taken as one mark, so it gives a single "\n".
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
        // Code points below 0x20 and 0x7F are dropped.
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
  // The row stops once it holds bytesPerRow or more. With 5 bytes per row, "ab中文" takes a, b and 中
  // (4 bytes), then 文 (6 bytes), and stops.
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

std::vector<std::size_t> ParagraphBytes(std::u16string_view text) {
  std::vector<std::size_t> paragraphs;
  std::size_t bytes = 0;
  // Running to text.size() inclusive closes a last paragraph with no mark. "ab\n\n中" gives 2 and
  // 2, the blank middle paragraph being skipped.
  for (std::size_t at = 0; at <= text.size();) {
    if (at == text.size() || text[at] == u'\n') {
      if (bytes > 0) paragraphs.push_back(bytes);
      bytes = 0;
      ++at;
      continue;
    }
    bytes += CharacterBytes(nextCodePoint(text, at));
  }
  return paragraphs;
}

std::size_t RowsNeeded(const std::vector<std::size_t>& paragraphBytes, std::size_t bytesPerRow) {
  std::size_t rows = 0;
  // Ceiling division: 7 bytes at 3 per row take 3 rows.
  for (std::size_t bytes : paragraphBytes) rows += (bytes + bytesPerRow - 1) / bytesPerRow;
  return rows;
}

}  // namespace gw::word2cad
