#include "standins/cad/mtext_glyphs.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "codecs/mtext/mtext_tokens.h"
#include "platform/text.h"
#include "standins/cad/glyph_advance.h"

namespace gw::cad {

namespace {

struct Format {
  double height;
  double widthFactor = 1.0;
};

// The value of a \H or \W code: absolute, or relative when it ends in 'x'.
void applyScale(std::u16string_view value, double& target) {
  bool relative = !value.empty() && (value.back() == u'x' || value.back() == u'X');
  if (relative) value.remove_suffix(1);
  std::string ascii;
  for (char16_t c : value) {
    if (c > 0x7F) return;
    ascii.push_back(static_cast<char>(c));
  }
  double v = 0.0;
  auto [ptr, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), v);
  if (ec != std::errc() || ptr != ascii.data() + ascii.size() || !(v > 0.0)) return;
  target = relative ? target * v : v;
}

class GlyphReader {
 public:
  GlyphReader(std::u16string_view text, double height, std::vector<MTextParagraph>& paragraphs)
      : tokens_(text), paragraphs_(paragraphs) {
    format_.height = height;
    newParagraph();
    paragraphs_.front().reserve(text.size());  // most texts are one paragraph, at most a glyph each
  }

  void read() {
    for (mtext::Token token; tokens_.next(token);) {
      switch (token.kind) {
        case mtext::TokenKind::Text:
          addCharacters(token.text);
          break;
        case mtext::TokenKind::LineBreak:
        case mtext::TokenKind::ColumnBreak:
          newParagraph();
          break;
        case mtext::TokenKind::GroupOpen:
          groups_.push_back(format_);
          break;
        case mtext::TokenKind::GroupClose:
          if (!groups_.empty()) {
            format_ = groups_.back();
            groups_.pop_back();
          }
          break;
        case mtext::TokenKind::Property:
          if (token.code == u'H') applyScale(token.text, format_.height);
          if (token.code == u'W') applyScale(token.text, format_.widthFactor);
          break;
        case mtext::TokenKind::Toggle:
          break;
        case mtext::TokenKind::Stack:
          addStack(token);
          break;
      }
    }
    paragraphs_.resize(count_);
  }

 private:
  void addCharacters(std::u16string_view text) {
    for (std::size_t at = 0; at < text.size();) {
      const char32_t c = nextCodePoint(text, at);
      if (c == mtext::kNoBreakSpace)
        addCharacter(U' ', false);
      else
        addCharacter(c);
    }
  }

  void addCharacter(char32_t c, bool breakable = true) {
    bool space = c == U' ' || c == U'\t';
    MTextGlyph g;
    g.width = advanceOf(c) * format_.height * format_.widthFactor;
    g.space = space && breakable;
    g.fullWidth = isFullWidth(c);
    paragraphs_[count_ - 1].push_back(g);
  }

  // A stack is as wide as its wider part; a stack without a separator is one part.
  void addStack(const mtext::Token& stack) {
    const double unit = format_.height * kStackHeightFactor * format_.widthFactor;
    MTextGlyph g;
    g.width = std::max(partWidth(stack.text), partWidth(stack.lower)) * unit;
    paragraphs_[count_ - 1].push_back(g);
  }

  static double partWidth(std::u16string_view part) {
    double width = 0.0;
    for (std::size_t at = 0; at < part.size();) width += advanceOf(nextCodePoint(part, at));
    return width;
  }

  // The next paragraph, in a vector of an earlier text where there is one.
  void newParagraph() {
    if (count_ < paragraphs_.size())
      paragraphs_[count_].clear();
    else
      paragraphs_.emplace_back();
    ++count_;
  }

  mtext::MTextTokenizer tokens_;
  Format format_{};
  std::vector<Format> groups_;
  std::vector<MTextParagraph>& paragraphs_;
  std::size_t count_ = 0;  // paragraphs read so far
};

}  // namespace

std::vector<MTextParagraph> readMTextGlyphs(std::u16string_view contents, double height) {
  std::vector<MTextParagraph> paragraphs;
  readMTextGlyphs(contents, height, paragraphs);
  return paragraphs;
}

void readMTextGlyphs(std::u16string_view contents, double height,
                     std::vector<MTextParagraph>& paragraphs) {
  GlyphReader(contents, height, paragraphs).read();
}

void readMTextGlyphs(std::u32string_view characters, double height,
                     std::vector<MTextParagraph>& paragraphs) {
  thread_local std::u16string contents;
  contents.clear();
  for (char32_t c : characters) appendCodePoint(contents, c);
  readMTextGlyphs(contents, height, paragraphs);
}

}  // namespace gw::cad
