#include "word2cad/row_cutting.h"

#include <algorithm>

namespace gw::word2cad {

bool EndsInsideTwoByteCharacter(std::string_view row) {
  std::size_t at = 0;
  while (at < row.size()) {
    const auto byte = static_cast<unsigned char>(row[at]);
    at += byte >= kFirstLeadByte && byte <= kLastLeadByte ? 2 : 1;
  }
  return at > row.size();
}

std::size_t RowLength(std::string_view text, std::size_t bytesPerRow) {
  const std::size_t length = std::min(bytesPerRow, text.size());
  if (EndsInsideTwoByteCharacter(text.substr(0, length))) return std::min(length + 1, text.size());
  return length;
}

std::string_view TakeRow(std::string_view& text, std::size_t bytesPerRow) {
  const std::size_t length = RowLength(text, bytesPerRow);
  std::string_view row = text.substr(0, length);
  text.remove_prefix(length);
  return row;
}

}  // namespace gw::word2cad
