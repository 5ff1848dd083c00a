// Lays an MTEXT's glyphs out in lines: paragraphs wrap at the reference width when it is
// greater than 0, by the rule gridwell-cad's screen follows too (mtext_line_breaks.h: at
// spaces, before and after any CJK character, inside a word wider than the reference width).
// A line's width leaves out its trailing spaces; the spaces at which a line wraps belong to
// neither line.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "standins/cad/mtext_glyphs.h"

namespace gw::cad {

// Line pitch in units of the text height (times the line-spacing factor).
inline constexpr double kMTextLinePitch = 5.0 / 3.0;

struct MTextLayout {
  std::vector<double> lineWidths;  // at least one line
  double width = 0.0;              // the widest line
  double height = 0.0;             // h + (n - 1) * 5/3 * h * line spacing
};

MTextLayout layOutMText(std::u16string_view contents, double height, double referenceWidth,
                        double lineSpacing = 1.0);
// The same into `layout`, whose list of line widths keeps its room for the next text.
void layOutMText(std::u16string_view contents, double height, double referenceWidth,
                 double lineSpacing, MTextLayout& layout);

// One laid-out line: the glyphs [first, last) of paragraph `paragraph` stand on it (from the
// spaces that open a paragraph to its last glyph that is not a space; the spaces at which a
// line wraps stand on neither line), `width` as in MTextLayout::lineWidths.
struct MTextLine {
  std::size_t paragraph = 0;
  std::size_t first = 0;
  std::size_t last = 0;
  double width = 0.0;
};

// The lines of paragraphs of glyphs (as readMTextGlyphs reads them), wrapped as layOutMText
// wraps them, for a caller that needs to know which glyphs stand on which line.
std::vector<MTextLine> layOutMTextLines(const std::vector<MTextParagraph>& paragraphs,
                                        double referenceWidth);

}  // namespace gw::cad
