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

Piece pieceAt(const MTextParagraph& glyphs, std::size_t first) {
  if (endsWord(glyphs[first])) return {first, first + 1, glyphs[first].space};
  std::size_t last = first + 1;
  while (last < glyphs.size() && !endsWord(glyphs[last])) ++last;
  return {first, last, false};
}

class LineFiller {
 public:
  LineFiller(double limit, std::vector<double>& lines) : limit_(limit), lines_(lines) {}

  void fill(const MTextParagraph& glyphs) {
    for (std::size_t at = 0; at < glyphs.size();) {
      const Piece p = pieceAt(glyphs, at);
      at = p.last;
      double w = 0.0;
      for (std::size_t k = p.first; k < p.last; ++k) w += glyphs[k].width;
      if (p.space) {  // counted only when a glyph follows on the same line
        pendingSpace_ += w;
        continue;
      }
      if (limit_ > 0.0 && content_ && !fits(width_ + pendingSpace_ + w)) breakLine();
      if (limit_ > 0.0 && !fits(pendingSpace_ + w)) {
        placeByCharacters(glyphs, p);
      } else {
        width_ += pendingSpace_ + w;
        pendingSpace_ = 0.0;
        content_ = true;
      }
    }
    lines_.push_back(width_);
  }

 private:
  bool fits(double w) const { return w <= limit_ * (1.0 + 1e-12); }

  void breakLine() {
    lines_.push_back(width_);
    width_ = 0.0;
    pendingSpace_ = 0.0;
    content_ = false;
  }

  // A word wider than the line: as many characters on each line as fit, at least one.
  void placeByCharacters(const MTextParagraph& glyphs, const Piece& p) {
    for (std::size_t k = p.first; k < p.last; ++k) {
      const double g = glyphs[k].width;
      if (content_ && !fits(width_ + pendingSpace_ + g)) breakLine();
      width_ += pendingSpace_ + g;
      pendingSpace_ = 0.0;
      content_ = true;
    }
  }

  double limit_;
  std::vector<double>& lines_;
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
  // Texts are laid out one after another: their characters and glyphs reuse these buffers.
  thread_local std::u32string characters;
  thread_local std::vector<MTextParagraph> paragraphs;
  codePoints(contents, characters);
  readMTextGlyphs(characters, height, paragraphs);
  layout.lineWidths.clear();
  for (const MTextParagraph& paragraph : paragraphs)
    LineFiller(referenceWidth, layout.lineWidths).fill(paragraph);
  layout.width = *std::max_element(layout.lineWidths.begin(), layout.lineWidths.end());
  double n = static_cast<double>(layout.lineWidths.size());
  layout.height = height + (n - 1.0) * kMTextLinePitch * height * lineSpacing;
}

}  // namespace gw::cad
