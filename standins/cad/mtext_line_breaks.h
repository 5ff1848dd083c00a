// Where a paragraph of an MTEXT breaks into lines at the text's reference width, from the
// measured widths of its glyphs: the one rule the stand-in's extents and answers and
// gridwell-cad's screen share, each with its own measures.
//   - a line may wrap at a space, and before and after a full-width (CJK) glyph;
//   - a word that does not fit after what a line holds starts the next line; a word wider
//     than the reference width breaks between its glyphs, at least one glyph a line;
//   - spaces take room only when a glyph follows them on the same line: those at which a line
//     wraps stand on neither line, those that open a paragraph stand on its first line;
//   - a reference width of 0 or less does not wrap.
// A paragraph makes at least one line, an empty paragraph too.
#pragma once

#include <cmath>
#include <cstddef>
#include <type_traits>

namespace gw::cad {

// One line of a paragraph: its glyphs [first, last), from the spaces that open the paragraph
// to the last glyph that is not a space, and its width up to that glyph. A paragraph without
// any such glyph makes one line [0, 0) of width 0.
struct WrappedLine {
  std::size_t first = 0;
  std::size_t last = 0;
  double width = 0.0;
};

// A tab at `x` from its line's start reaches the next multiple of `stop`; one that stands on
// a stop (within rounding) goes on to the next.
inline double tabAdvance(double stop, double x) {
  constexpr double kOnStop = 1e-9;
  return stop - std::fmod(x + kOnStop, stop);
}

namespace wrap_detail {

// How wide a space is where it stands: a glyph type with a member `tabStop` greater than 0
// is a tab; every other glyph is as wide as its `width`.
template <class Glyph>
double spaceAdvance(const Glyph& g, double x) {
  if constexpr (requires { g.tabStop; }) {
    if (g.tabStop > 0.0) return tabAdvance(g.tabStop, x);
  }
  return g.width;
}

template <class Glyphs, class OnLine>
class LineWrapper {
 public:
  LineWrapper(const Glyphs& glyphs, double limit, OnLine& onLine)
      : glyphs_(glyphs), limit_(limit), onLine_(onLine) {}

  void run() {
    const std::size_t n = glyphs_.size();
    for (std::size_t at = 0; at < n;) {
      // Each glyph is read once: a caller's glyphs may be measured as they are read.
      const auto head = glyphs_[at];
      if (head.space) {
        addSpace(at, head);
        ++at;
        continue;
      }
      // A word: the glyphs up to the next space or full-width glyph; a full-width glyph is a
      // word of its own.
      double w = head.width;
      std::size_t end = at + 1;
      for (; !head.fullWidth && end < n; ++end) {
        const auto g = glyphs_[end];
        if (g.space || g.fullWidth) break;
        w += g.width;
      }
      if (limit_ > 0.0 && content_ && !fits(width_ + pending_ + w)) breakLine();
      if (limit_ > 0.0 && !fits(pending_ + w))
        placeGlyphByGlyph(at, end);
      else
        place(at, end, w);
      at = end;
    }
    endLine();
  }

 private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  bool fits(double w) const { return w <= limit_ * (1.0 + 1e-12); }

  // A space waits for a glyph to follow it on the line.
  template <class Glyph>
  void addSpace(std::size_t at, const Glyph& space) {
    if (pendingFrom_ == kNone) pendingFrom_ = at;
    pending_ += spaceAdvance(space, width_ + pending_);
  }

  // Glyphs [first, last), `w` wide, go on the line after the waiting spaces.
  void place(std::size_t first, std::size_t last, double w) {
    if (!content_) first_ = pendingFrom_ != kNone ? pendingFrom_ : first;
    last_ = last;
    width_ += pending_ + w;
    pending_ = 0.0;
    pendingFrom_ = kNone;
    content_ = true;
  }

  // A word wider than the line: as many glyphs on each line as fit, at least one.
  void placeGlyphByGlyph(std::size_t first, std::size_t last) {
    for (std::size_t k = first; k < last; ++k) {
      const double g = glyphs_[k].width;
      if (content_ && !fits(width_ + pending_ + g)) breakLine();
      place(k, k + 1, g);
    }
  }

  void endLine() { onLine_(WrappedLine{content_ ? first_ : 0, content_ ? last_ : 0, width_}); }

  // The spaces waiting at the break stand on neither line.
  void breakLine() {
    endLine();
    width_ = 0.0;
    pending_ = 0.0;
    pendingFrom_ = kNone;
    content_ = false;
  }

  const Glyphs& glyphs_;
  double limit_;
  OnLine& onLine_;
  double width_ = 0.0;    // up to the last glyph that is not a space
  double pending_ = 0.0;  // the spaces after it, counted once a glyph follows
  std::size_t pendingFrom_ = kNone;
  std::size_t first_ = 0;
  std::size_t last_ = 0;
  bool content_ = false;  // a glyph that is not a space stands on the line
};

}  // namespace wrap_detail

// Breaks one paragraph into lines no wider than `limit` and tells `onLine` each line
// (a WrappedLine) in order. `glyphs` has size() and operator[], its glyphs `width`, `space`
// and `fullWidth` (and `tabStop` where tabs reach stops). A template, so that the extents of
// many texts are measured without a call per glyph.
template <class Glyphs, class OnLine>
void wrapParagraph(const Glyphs& glyphs, double limit, OnLine&& onLine) {
  wrap_detail::LineWrapper<Glyphs, std::remove_reference_t<OnLine>>(glyphs, limit, onLine).run();
}

}  // namespace gw::cad
