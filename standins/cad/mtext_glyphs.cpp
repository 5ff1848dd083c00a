#include "standins/cad/mtext_glyphs.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "codecs/mtext/mtext_tokens.h"
#include "platform/text.h"
#include "standins/cad/glyph_advance.h"

namespace gw::cad {

namespace {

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

// Walks the tokens of one MTEXT, keeping the format in force, and tells `Sink` each glyph. A
// template, so that the widths the extent model reads on every measure are kept without a
// virtual call per glyph.
template <class Sink>
class GlyphReader {
 public:
  GlyphReader(std::u16string_view text, double height, Sink& sink) : tokens_(text), sink_(sink) {
    format_.height = height;
  }

  void read() {
    sink_.paragraph();
    for (mtext::Token token; tokens_.next(token);) {
      switch (token.kind) {
        case mtext::TokenKind::Text:
          addCharacters(token);
          break;
        case mtext::TokenKind::LineBreak:
        case mtext::TokenKind::ColumnBreak:
          sink_.paragraph();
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
          if (token.code == u'A') readRunAlign(token.text, format_.align);
          break;
        case mtext::TokenKind::Toggle:
          if (token.code == u'L' || token.code == u'l') format_.underline = token.code == u'L';
          if (token.code == u'O' || token.code == u'o') format_.overline = token.code == u'O';
          break;
        case mtext::TokenKind::Stack:
          addStack(token);
          break;
      }
    }
  }

 private:
  // The characters of a text token; one that a code stands for is told with its code.
  void addCharacters(const mtext::Token& token) {
    const bool decoded = token.text.data() != token.source.data();
    const std::u16string_view code = decoded ? token.source : std::u16string_view();
    for (std::size_t at = 0; at < token.text.size();) {
      const char32_t c = nextCodePoint(token.text, at);
      sink_.character(c, code, glyphOf(c, format_.height, format_.widthFactor), format_);
    }
  }

  // A stack is as wide as its wider part; a stack without a separator is one part.
  void addStack(const mtext::Token& stack) {
    const double unit = format_.height * kStackHeightFactor * format_.widthFactor;
    MTextGlyph g;
    g.width = std::max(partWidth(stack.text), partWidth(stack.lower)) * unit;
    sink_.stack(stack.text, stack.lower, stack.code, g, format_);
  }

  static double partWidth(std::u16string_view part) {
    double width = 0.0;
    for (std::size_t at = 0; at < part.size();) width += advanceOf(nextCodePoint(part, at));
    return width;
  }

  mtext::MTextTokenizer tokens_;
  MTextRunFormat format_{};
  std::vector<MTextRunFormat> groups_;
  Sink& sink_;
};

// Keeps the widths of the glyphs, paragraph by paragraph, in vectors of an earlier text where
// there are some.
class WidthCollector final : public MTextGlyphSink {
 public:
  WidthCollector(std::vector<MTextParagraph>& paragraphs, std::size_t expectedGlyphs)
      : paragraphs_(paragraphs), expectedGlyphs_(expectedGlyphs) {}

  void paragraph() override {
    if (count_ < paragraphs_.size())
      paragraphs_[count_].clear();
    else
      paragraphs_.emplace_back();
    // Most texts are one paragraph, at most a glyph a character.
    if (count_ == 0) paragraphs_.front().reserve(expectedGlyphs_);
    ++count_;
  }
  void character(char32_t, std::u16string_view, const MTextGlyph& glyph,
                 const MTextRunFormat&) override {
    paragraphs_[count_ - 1].push_back(glyph);
  }
  void stack(std::u16string_view, std::u16string_view, char16_t, const MTextGlyph& glyph,
             const MTextRunFormat&) override {
    paragraphs_[count_ - 1].push_back(glyph);
  }

  void finish() { paragraphs_.resize(count_); }

 private:
  std::vector<MTextParagraph>& paragraphs_;
  std::size_t expectedGlyphs_;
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
  WidthCollector widths(paragraphs, contents.size());
  GlyphReader<WidthCollector>(contents, height, widths).read();
  widths.finish();
}

void readMTextGlyphs(std::u16string_view contents, double height, MTextGlyphSink& sink) {
  GlyphReader<MTextGlyphSink>(contents, height, sink).read();
}

void readMTextGlyphs(std::u32string_view characters, double height,
                     std::vector<MTextParagraph>& paragraphs) {
  std::u16string contents;
  for (char32_t c : characters) appendCodePoint(contents, c);
  readMTextGlyphs(contents, height, paragraphs);
}

}  // namespace gw::cad
