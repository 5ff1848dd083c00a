/*
 * Works on MTEXT contents in units, so that neither line breaks nor cutting into pieces ever
 * splits an inline code. mtextUnitLength finds where a backslash code, a %% code or a single
 * character ends. splitMTextChunks walks the contents unit by unit and weighs each unit with
 * storedLength against the limit. mtextPlainLines reads contents through the shared tokenizer
 * instead.
 */
#include "standins/cad/dxf/mtext_contents.h"

#include "codecs/mtext/mtext_tokens.h"
#include "platform/text.h"

namespace gw::cad::dxf {

namespace {

bool isHex(char16_t c) {
  return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
}

bool hexRun(std::u16string_view text, std::size_t at, std::size_t count) {
  if (at + count > text.size()) return false;
  for (std::size_t i = at; i < at + count; ++i) {
    if (!isHex(text[i])) return false;
  }
  return true;
}

// Codes that run up to and including a semicolon.
bool takesArgument(char16_t c) {
  return std::u16string_view(u"AHWCcFfQTpS").find(c) != std::u16string_view::npos;
}

// The length of "\X..." at `at` (text[at] is the backslash).
std::size_t escapeLength(std::u16string_view text, std::size_t at) {
  // A lone backslash at the end is a unit of one.
  if (at + 1 >= text.size()) return 1;
  char16_t c = text[at + 1];
  // \U+ followed by four hex digits is 7 long. \M+ followed by a digit 1..5 and four hex digits is
  // 8 long. Anything short of these falls through.
  if ((c == u'U' || c == u'u') && at + 2 < text.size() && text[at + 2] == u'+' &&
      hexRun(text, at + 3, 4)) {
    return 7;
  }
  if ((c == u'M' || c == u'm') && at + 3 < text.size() && text[at + 2] == u'+' &&
      text[at + 3] >= u'1' && text[at + 3] <= u'5' && hexRun(text, at + 4, 4)) {
    return 8;
  }
  // An argument code runs up to the next semicolon: "\H0.7x;" at 0 has its semicolon at 6, so its
  // length is 7. With no semicolon, the length is 2, as for \P.
  if (takesArgument(c)) {
    std::size_t semi = text.find(u';', at + 2);
    if (semi != std::u16string_view::npos) return semi - at + 1;
  }
  return 2;
}

// The length of "%%x" or "%%nnn" at `at`.
std::size_t controlCodeLength(std::u16string_view text, std::size_t at) {
  // A % not followed by another %, or a %% at the very end, is one character. "%%123" is 5 long,
  // while "%%d" and "%%12" are 3, which leaves the "2" as a unit of its own.
  if (at + 2 >= text.size() || text[at + 1] != u'%') return 1;
  std::size_t digits = 0;
  while (digits < 3 && at + 2 + digits < text.size() && text[at + 2 + digits] >= u'0' &&
         text[at + 2 + digits] <= u'9') {
    ++digits;
  }
  return digits == 3 ? 5 : 3;
}

}  // namespace

std::u16string mtextWithParagraphs(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\r' || text[i] == u'\n') {
      // CR LF makes one \P, not two, so "a\r\nb\rc" gives "a\Pb\Pc".
      if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      out += u"\\P";
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

bool holdsLineBreak(std::u16string_view text) {
  for (char16_t c : text)
    if (c == u'\r' || c == u'\n') return true;
  return false;
}

std::size_t mtextUnitLength(std::u16string_view text, std::size_t at) {
  // `at` must be below text.size(), because text[at] is read without a check.
  char16_t c = text[at];
  if (c == u'\\') return escapeLength(text, at);
  if (c == u'%') return controlCodeLength(text, at);
  std::size_t next = at;
  nextCodePoint(text, next);
  return next - at;  // 2 for a surrogate pair
}

std::size_t storedLength(std::u16string_view text) {
  std::size_t length = text.size();
  // For example, "a^b" takes 4.
  for (char16_t c : text)
    if (c == u'^' || c < 0x20) ++length;
  return length;
}

std::vector<std::u16string_view> splitMTextChunks(std::u16string_view contents, std::size_t limit) {
  std::vector<std::u16string_view> chunks;
  // This test is only a shortcut. For example, 200 plain characters fail it (more than 125 for a
  // limit of 250), yet the walk still returns them as one piece.
  if (fitsOnePiece(contents, limit)) {
    chunks.push_back(contents);
    return chunks;
  }
  std::size_t start = 0;
  std::size_t stored = 0;  // of the piece so far
  for (std::size_t at = 0; at < contents.size();) {
    const std::size_t unit = mtextUnitLength(contents, at);
    const std::size_t unitStored = storedLength(contents.substr(at, unit));
    // Cuts before the unit that would overflow, but never leaves a piece empty, so a unit longer
    // than the limit gets a piece of its own. For example, 300 plain characters give pieces of 250
    // and 50.
    if (stored + unitStored > limit && at > start) {
      chunks.push_back(contents.substr(start, at - start));
      start = at;
      stored = 0;
    }
    stored += unitStored;
    at += unit;
  }
  if (start < contents.size() || chunks.empty()) chunks.push_back(contents.substr(start));
  return chunks;
}

std::vector<std::u16string> mtextPlainLines(std::u16string_view contents) {
  // Starts with one line, so empty contents give one empty line.
  std::vector<std::u16string> lines(1);
  mtext::MTextTokenizer tokens(contents);
  for (mtext::Token token; tokens.next(token);) {
    switch (token.kind) {
      case mtext::TokenKind::Text:
        for (char16_t c : token.text) lines.back().push_back(c == mtext::kNoBreakSpace ? u' ' : c);
        break;
      case mtext::TokenKind::LineBreak:
      case mtext::TokenKind::ColumnBreak:
        lines.emplace_back();
        break;
      case mtext::TokenKind::Stack: {
        std::u16string_view bottom = token.lower;
        while (!bottom.empty() && bottom.front() == u' ') bottom.remove_prefix(1);
        lines.back() += token.text;
        if (!token.text.empty() && !bottom.empty()) lines.back() += u'/';
        lines.back() += bottom;
        break;
      }
      case mtext::TokenKind::GroupOpen:
      case mtext::TokenKind::GroupClose:
      case mtext::TokenKind::Property:
      case mtext::TokenKind::Toggle:
        break;  // formatting only
    }
  }
  return lines;
}

}  // namespace gw::cad::dxf
