// Reads an MTEXT string with its inline formatting codes into paragraphs of glyph widths,
// the first step of the text-extent model:
//   \P (and a raw line feed)       ends a paragraph
//   \H<v>; / \H<v>x;               text height, absolute or relative to the current one
//   \W<v>; / \W<v>x;               width factor, absolute or relative
//   \A \C \c \F \f \Q \T \p ...;   alignment, colour, font, oblique, tracking, paragraph: no width
//   { }                            a group: \H and \W inside it end at the closing brace
//   \L \l \O \o \K \k              under/over/strike lines on and off: no width
//   \S<a>^<b>;  (also / and #)     a stack, as wide as its wider part at 0.7 of the height
//   \\ \{ \}                       a literal backslash or brace
//   \~                             a non-breaking space
//   \U+XXXX, \M+nXXXX              one character given by its code (\M+: a double-byte one)
// An unknown code keeps its backslash as text.
#pragma once

#include <string_view>
#include <vector>

namespace gw::cad {

struct MTextGlyph {
  double width = 0.0;
  bool space = false;      // a break opportunity where the line may wrap
  bool fullWidth = false;  // CJK: lines may wrap before and after it
};

using MTextParagraph = std::vector<MTextGlyph>;

// Glyph widths in drawing units for an MTEXT of base height `height`.
std::vector<MTextParagraph> readMTextGlyphs(std::u16string_view contents, double height);
// The same for the characters of a text into `paragraphs`, whose vectors keep their room.
void readMTextGlyphs(std::u32string_view characters, double height,
                     std::vector<MTextParagraph>& paragraphs);

// The stack's share of the height: each part of \S is set at this fraction.
inline constexpr double kStackHeightFactor = 0.7;

}  // namespace gw::cad
