#include "standins/cad/mtext_layout.h"

#include <algorithm>

#include "codecs/mtext/mtext_tokens.h"
#include "standins/cad/mtext_glyphs.h"
#include "standins/cad/mtext_line_breaks.h"

namespace gw::cad {

namespace {

// The glyphs of a text without inline codes, line breaks or surrogate pairs, read straight
// from its characters: one glyph per character at the base height, as the glyph reader makes
// them (mtext_glyphs.h), without building the list. Most texts a table puts in a drawing are
// such texts.
class PlainGlyphs {
 public:
  static bool isSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDFFF; }

  PlainGlyphs(std::u16string_view text, double height) : text_(text), height_(height) {}

  // Whether `text` is such a text. Most texts hold no character a code may start with; one
  // that does ("50%") is read for codes from there.
  static bool suits(std::u16string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (isSurrogate(text[i]) || mtext::mayStartCode(text[i])) {
        const std::u16string_view rest = text.substr(i);
        return std::none_of(rest.begin(), rest.end(), isSurrogate) && mtext::isPlainText(rest);
      }
    }
    return true;
  }

  std::size_t size() const { return text_.size(); }
  MTextGlyph operator[](std::size_t i) const { return glyphOf(text_[i], height_, 1.0); }

 private:
  std::u16string_view text_;
  double height_;
};

}  // namespace

MTextLayout layOutMText(std::u16string_view contents, double height, double referenceWidth,
                        double lineSpacing) {
  MTextLayout layout;
  layOutMText(contents, height, referenceWidth, lineSpacing, layout);
  return layout;
}

void layOutMText(std::u16string_view contents, double height, double referenceWidth,
                 double lineSpacing, MTextLayout& layout) {
  layout.lineWidths.clear();
  auto addLine = [&](const WrappedLine& line) { layout.lineWidths.push_back(line.width); };
  if (PlainGlyphs::suits(contents)) {
    wrapParagraph(PlainGlyphs(contents, height), referenceWidth, addLine);
  } else {
    std::vector<MTextParagraph> paragraphs;
    readMTextGlyphs(contents, height, paragraphs);
    for (const MTextParagraph& paragraph : paragraphs)
      wrapParagraph(paragraph, referenceWidth, addLine);
  }
  layout.width = *std::max_element(layout.lineWidths.begin(), layout.lineWidths.end());
  double n = static_cast<double>(layout.lineWidths.size());
  layout.height = height + (n - 1.0) * kMTextLinePitch * height * lineSpacing;
}

std::vector<MTextLine> layOutMTextLines(const std::vector<MTextParagraph>& paragraphs,
                                        double referenceWidth) {
  std::vector<MTextLine> lines;
  for (std::size_t p = 0; p < paragraphs.size(); ++p) {
    wrapParagraph(paragraphs[p], referenceWidth, [&](const WrappedLine& line) {
      lines.push_back({p, line.first, line.last, line.width});
    });
  }
  return lines;
}

}  // namespace gw::cad
