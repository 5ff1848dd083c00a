#include "standins/cad/mtext_layout.h"

#include <algorithm>

#include "standins/cad/mtext_glyphs.h"

namespace gw::cad {

namespace {

// A unit that wraps as a whole: a run of glyphs between break opportunities, or one space.
struct Piece {
  std::vector<double> widths;
  bool space = false;
  double width() const {
    double w = 0.0;
    for (double g : widths) w += g;
    return w;
  }
};

std::vector<Piece> piecesOf(const MTextParagraph& glyphs) {
  std::vector<Piece> pieces;
  bool open = false;  // whether the last piece is a word that may grow
  for (const MTextGlyph& g : glyphs) {
    if (g.space) {
      pieces.push_back({{g.width}, true});
      open = false;
    } else if (g.fullWidth) {
      pieces.push_back({{g.width}, false});
      open = false;
    } else {
      if (!open) pieces.push_back({{}, false});
      pieces.back().widths.push_back(g.width);
      open = true;
    }
  }
  return pieces;
}

class LineFiller {
 public:
  LineFiller(double limit, std::vector<double>& lines) : limit_(limit), lines_(lines) {}

  void fill(const std::vector<Piece>& pieces) {
    for (const Piece& p : pieces) {
      if (p.space) {  // counted only when a glyph follows on the same line
        pendingSpace_ += p.width();
        continue;
      }
      double w = p.width();
      if (limit_ > 0.0 && content_ && !fits(width_ + pendingSpace_ + w)) breakLine();
      if (limit_ > 0.0 && !fits(pendingSpace_ + w)) {
        placeByCharacters(p);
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
  void placeByCharacters(const Piece& p) {
    for (double g : p.widths) {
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
  for (const MTextParagraph& paragraph : readMTextGlyphs(contents, height))
    LineFiller(referenceWidth, layout.lineWidths).fill(piecesOf(paragraph));
  layout.width = *std::max_element(layout.lineWidths.begin(), layout.lineWidths.end());
  double n = static_cast<double>(layout.lineWidths.size());
  layout.height = height + (n - 1.0) * kMTextLinePitch * height * lineSpacing;
  return layout;
}

}  // namespace gw::cad
