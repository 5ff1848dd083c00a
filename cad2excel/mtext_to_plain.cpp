#include "cad2excel/mtext_to_plain.h"

#include <algorithm>
#include <vector>

namespace gw::cad2excel {

namespace {

constexpr char kTab = '\t';
// Piece 1 (the leading code) and pieces 2 to 20: text after a twentieth ";" is not read.
constexpr std::size_t kMaxPieces = 20;
// Characters of stacked text taken after "\S".
constexpr std::size_t kMaxStackedChars = 255;

// Every occurrence, left to right, searching on after each replaced one.
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  for (std::size_t hit; (hit = text.find(from, pos)) != std::string_view::npos;
       pos = hit + from.size()) {
    out.append(text.substr(pos, hit - pos));
    out.append(to);
  }
  out.append(text.substr(pos));
  return out;
}

std::vector<std::string_view> splitPieces(std::string_view text) {
  std::vector<std::string_view> pieces;
  std::size_t pos = 0;
  while (pieces.size() < kMaxPieces) {
    std::size_t semicolon = text.find(';', pos);
    if (semicolon == std::string_view::npos) {
      pieces.push_back(text.substr(pos));
      break;
    }
    pieces.push_back(text.substr(pos, semicolon - pos));
    pos = semicolon + 1;
  }
  return pieces;
}

bool isAsciiDigit(char c) {
  return c >= '0' && c <= '9';
}

// The four rules, each appending on its own.
void appendPiece(std::string& out, std::string_view piece) {
  std::size_t group = piece.find("{\\");
  std::size_t height = piece.find("\\H");
  std::size_t stacked = piece.find("\\S");
  if (group != std::string_view::npos) out.append(piece.substr(0, group));
  if (height != std::string_view::npos && height + 2 < piece.size() &&
      isAsciiDigit(piece[height + 2])) {
    out.append(piece.substr(0, height));
  }
  if (stacked != std::string_view::npos) {
    std::string_view chars = piece.substr(stacked + 2, kMaxStackedChars);
    std::remove_copy(chars.begin(), chars.end(), std::back_inserter(out), '^');
  }
  if (group == std::string_view::npos && height == std::string_view::npos &&
      stacked == std::string_view::npos) {
    out.append(piece);
  }
}

}  // namespace

std::string MTextToPlain(std::string_view mtext) {
  // Without a ";" there is no leading format code to drop: the MText is plain already, and
  // dropping its only piece would lose the whole text.
  if (mtext.find(';') == std::string_view::npos) return std::string(mtext);

  const std::string escaped = replaceAll(mtext, ";;", std::string{';', kTab});
  const std::vector<std::string_view> pieces = splitPieces(escaped);
  std::string plain;
  for (std::size_t k = 1; k < pieces.size(); ++k) appendPiece(plain, pieces[k]);
  if (!plain.empty() && plain.back() == '}') plain.pop_back();
  plain = replaceAll(plain, "\\\\", "\\");
  return replaceAll(plain, std::string{kTab, '}'}, ";");
}

}  // namespace gw::cad2excel
