#include "standins/cad/mtext_layout.h"

#include <algorithm>

#include "standins/cad/glyph_advance.h"
#include "standins/cad/mtext_glyphs.h"

namespace gw::cad {

namespace {

// A unit that wraps as a whole: a run of glyphs between break opportunities, or one space,
// as the glyphs [first, last) of its paragraph. A space and a CJK glyph are pieces of their
// own; the other glyphs make words of as many as stand together.
struct Piece {
  std::size_t first = 0;
  std::size_t last = 0;
  bool space = false;
};

bool endsWord(const MTextGlyph& g) {
  return g.space || g.fullWidth;
}

template <class Glyphs>
Piece pieceAt(const Glyphs& glyphs, std::size_t first) {
  if (endsWord(glyphs[first])) return {first, first + 1, glyphs[first].space};
  std::size_t last = first + 1;
  while (last < glyphs.size() && !endsWord(glyphs[last])) ++last;
  return {first, last, false};
}

// The glyphs of a text without inline codes, line breaks or surrogate pairs, read straight
// from its characters: one glyph per character at the base height, as the glyph reader makes
// them (mtext_glyphs.h), without building the list. Most texts a table puts in a drawing are
// such texts.
class PlainGlyphs {
 public:
  PlainGlyphs(std::u16string_view text, double height) : text_(text), height_(height) {}

  // Whether `text` is such a text.
  static bool suits(std::u16string_view text) {
    for (char16_t c : text)
      if (c == u'\\' || c == u'{' || c == u'}' || c == u'\n' || c == u'\r' ||
          (c >= 0xD800 && c <= 0xDFFF))
        return false;
    return true;
  }

  std::size_t size() const { return text_.size(); }
  MTextGlyph operator[](std::size_t i) const {
    const char32_t c = text_[i];
    MTextGlyph g;
    g.width = advanceOf(c) * height_;
    g.space = c == U' ' || c == U'\t';
    g.fullWidth = isFullWidth(c);
    return g;
  }

 private:
  std::u16string_view text_;
  double height_;
};

// Which glyphs stand on each line, for the callers that ask (layOutMTextLines); the others
// lay out with NoSpans, which costs nothing.
struct NoSpans {
  void spaceFrom(std::size_t) {}
  void placed(std::size_t, std::size_t, bool, bool) {}
  void lineEnded(bool, double) {}
};

class LineSpans {
 public:
  LineSpans(std::vector<MTextLine>& lines, std::size_t paragraph)
      : lines_(lines), paragraph_(paragraph) {}

  // The first of the spaces that wait for a glyph to follow them.
  void spaceFrom(std::size_t first) { pendingFrom_ = first; }
  // Glyphs [first, last) went on the line, after the waiting spaces when `afterSpaces`.
  void placed(std::size_t first, std::size_t last, bool lineWasEmpty, bool afterSpaces) {
    if (lineWasEmpty) first_ = afterSpaces ? pendingFrom_ : first;
    last_ = last;
  }
  void lineEnded(bool content, double width) {
    const std::size_t first = content ? first_ : 0;
    lines_.push_back({paragraph_, first, content ? last_ : first, width});
  }

 private:
  std::vector<MTextLine>& lines_;
  std::size_t paragraph_;
  std::size_t pendingFrom_ = 0;
  std::size_t first_ = 0;
  std::size_t last_ = 0;
};

template <class Spans = NoSpans>
class LineFiller {
 public:
  LineFiller(double limit, std::vector<double>& lines, Spans spans = {})
      : limit_(limit), lines_(lines), spans_(spans) {}

  template <class Glyphs>
  void fill(const Glyphs& glyphs) {
    for (std::size_t at = 0; at < glyphs.size();) {
      const Piece p = pieceAt(glyphs, at);
      at = p.last;
      double w = 0.0;
      for (std::size_t k = p.first; k < p.last; ++k) w += glyphs[k].width;
      if (p.space) {  // counted only when a glyph follows on the same line
        if (pendingSpace_ == 0.0) spans_.spaceFrom(p.first);
        pendingSpace_ += w;
        continue;
      }
      if (limit_ > 0.0 && content_ && !fits(width_ + pendingSpace_ + w)) breakLine();
      if (limit_ > 0.0 && !fits(pendingSpace_ + w)) {
        placeByCharacters(glyphs, p);
      } else {
        spans_.placed(p.first, p.last, !content_, pendingSpace_ > 0.0);
        width_ += pendingSpace_ + w;
        pendingSpace_ = 0.0;
        content_ = true;
      }
    }
    endLine();
  }

 private:
  bool fits(double w) const { return w <= limit_ * (1.0 + 1e-12); }

  void endLine() {
    lines_.push_back(width_);
    spans_.lineEnded(content_, width_);
  }

  void breakLine() {
    endLine();
    width_ = 0.0;
    pendingSpace_ = 0.0;
    content_ = false;
  }

  // A word wider than the line: as many characters on each line as fit, at least one.
  template <class Glyphs>
  void placeByCharacters(const Glyphs& glyphs, const Piece& p) {
    for (std::size_t k = p.first; k < p.last; ++k) {
      const double g = glyphs[k].width;
      if (content_ && !fits(width_ + pendingSpace_ + g)) breakLine();
      spans_.placed(k, k + 1, !content_, pendingSpace_ > 0.0);
      width_ += pendingSpace_ + g;
      pendingSpace_ = 0.0;
      content_ = true;
    }
  }

  double limit_;
  std::vector<double>& lines_;
  Spans spans_;
  double width_ = 0.0;         // up to the last non-space glyph
  double pendingSpace_ = 0.0;  // spaces after it, counted once a glyph follows
  bool content_ = false;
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
  if (PlainGlyphs::suits(contents)) {
    LineFiller(referenceWidth, layout.lineWidths).fill(PlainGlyphs(contents, height));
  } else {
    std::vector<MTextParagraph> paragraphs;
    readMTextGlyphs(contents, height, paragraphs);
    for (const MTextParagraph& paragraph : paragraphs)
      LineFiller(referenceWidth, layout.lineWidths).fill(paragraph);
  }
  layout.width = *std::max_element(layout.lineWidths.begin(), layout.lineWidths.end());
  double n = static_cast<double>(layout.lineWidths.size());
  layout.height = height + (n - 1.0) * kMTextLinePitch * height * lineSpacing;
}

std::vector<MTextLine> layOutMTextLines(const std::vector<MTextParagraph>& paragraphs,
                                        double referenceWidth) {
  std::vector<MTextLine> lines;
  std::vector<double> widths;
  for (std::size_t p = 0; p < paragraphs.size(); ++p)
    LineFiller<LineSpans>(referenceWidth, widths, LineSpans(lines, p)).fill(paragraphs[p]);
  return lines;
}

}  // namespace gw::cad
