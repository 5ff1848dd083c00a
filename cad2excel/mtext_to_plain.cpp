#include "cad2excel/mtext_to_plain.h"

#include <vector>

namespace gw::cad2excel {

namespace {

constexpr char kTab = '\t';
// Piece 1 (the leading code) and pieces 2 to 20: text after a twentieth ";" is not read.
constexpr std::size_t kMaxPieces = 20;
// Bytes of stacked text taken after "\S".
constexpr std::size_t kMaxStackedBytes = 255;

// A byte that starts a two-byte character of the code page; the byte after it belongs to the
// character whatever its value, even when it looks like "\", "{", "}" or "^".
bool isLeadByte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 0x81 && byte <= 0xFE;
}

// The length of the character that starts at `at`.
std::size_t characterLength(std::string_view text, std::size_t at) {
  return isLeadByte(text[at]) && at + 1 < text.size() ? 2 : 1;
}

// The first occurrence of `code` (ASCII) that starts a character, searching from `from`, which
// starts one.
std::size_t findCode(std::string_view text, std::string_view code, std::size_t from = 0) {
  for (std::size_t at = from; at < text.size(); at += characterLength(text, at))
    if (text.substr(at, code.size()) == code) return at;
  return std::string_view::npos;
}

// Every occurrence, left to right, searching on after each replaced one.
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  for (std::size_t hit; (hit = findCode(text, from, pos)) != std::string_view::npos;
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
    std::size_t semicolon = findCode(text, ";", pos);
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

// The stacked characters: at most 255 bytes, never half a character, without the carets.
void appendStacked(std::string& out, std::string_view chars) {
  for (std::size_t at = 0; at < chars.size();) {
    const std::size_t length = characterLength(chars, at);
    if (at + length > kMaxStackedBytes) break;
    if (length != 1 || chars[at] != '^') out.append(chars.substr(at, length));
    at += length;
  }
}

// The four rules, each appending on its own.
void appendPiece(std::string& out, std::string_view piece) {
  std::size_t group = findCode(piece, "{\\");
  std::size_t height = findCode(piece, "\\H");
  std::size_t stacked = findCode(piece, "\\S");
  if (group != std::string_view::npos) out.append(piece.substr(0, group));
  if (height != std::string_view::npos && height + 2 < piece.size() &&
      isAsciiDigit(piece[height + 2])) {
    out.append(piece.substr(0, height));
  }
  if (stacked != std::string_view::npos) appendStacked(out, piece.substr(stacked + 2));
  if (group == std::string_view::npos && height == std::string_view::npos &&
      stacked == std::string_view::npos) {
    out.append(piece);
  }
}

// Whether the last character of `text` is the single byte `c` (not the second byte of a
// two-byte character).
bool endsWithCharacter(std::string_view text, char c) {
  std::size_t last = std::string_view::npos;
  for (std::size_t at = 0; at < text.size(); at += characterLength(text, at)) last = at;
  return last != std::string_view::npos && last + 1 == text.size() && text[last] == c;
}

}  // namespace

std::string MTextToPlain(std::string_view mtext) {
  // Without a ";" there is no leading format code to drop: the MText is plain already, and
  // dropping its only piece would lose the whole text.
  if (findCode(mtext, ";") == std::string_view::npos) return std::string(mtext);

  const std::string escaped = replaceAll(mtext, ";;", std::string{';', kTab});
  const std::vector<std::string_view> pieces = splitPieces(escaped);
  std::string plain;
  for (std::size_t k = 1; k < pieces.size(); ++k) appendPiece(plain, pieces[k]);
  if (endsWithCharacter(plain, '}')) plain.pop_back();
  plain = replaceAll(plain, "\\\\", "\\");
  return replaceAll(plain, std::string{kTab, '}'}, ";");
}

}  // namespace gw::cad2excel
