// Lays an MTEXT's glyphs out in lines: paragraphs wrap at the reference width when it is
// greater than 0 (at spaces, and before or after any CJK character; a word wider than the
// reference width breaks between characters). A line's width leaves out its trailing spaces;
// the spaces at which a line wraps belong to neither line.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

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

}  // namespace gw::cad
