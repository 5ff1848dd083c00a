// The text-measurement model behind AutoFit. Each character has an advance in font units
// (2048 to the em) taken from the metrics of the default face:
//   digits 1038, space 463, lowercase Latin letters 934, uppercase Latin letters 1134,
//   other printable ASCII 600, CJK ideographs, kana, Hangul and full-width forms a full em
//   (2048), anything else 1038;
// at a size of s points the em is s·96/72 pixels and each advance is rounded to whole
// pixels, as hinted glyphs are (at 11 pt a digit is 7 px, a CJK character 15 px).
// Bold, italic, superscript and subscript do not change widths in this model.
// A line is size·15/11 points high (15 pt at 11 pt), rounded up to whole pixels.
#pragma once

#include <vector>

#include "standins/sheet/cell.h"

namespace gw::sheet {

int characterWidthPx(char32_t character, double sizePoints);

// The pixel width of the widest line of a rich text ("\n" starts a new line).
int textWidthPx(const std::vector<RichTextPiece>& pieces);

double lineHeightPoints(double sizePoints);

}  // namespace gw::sheet
