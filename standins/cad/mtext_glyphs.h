// Reads an MTEXT string with its inline formatting codes (through the shared MTEXT tokenizer)
// into paragraphs of glyph widths, the first step of the text-extent model:
//   \P, \N (and a raw line feed)   end a paragraph
//   \H<v>; / \H<v>x;               text height, absolute or relative to the current one
//   \W<v>; / \W<v>x;               width factor, absolute or relative
//   other codes                    alignment, colour, font, oblique, tracking, paragraph,
//                                  under/over/strike lines: no width
//   { }                            a group: \H and \W inside it end at the closing brace
//   \S<a>^<b>;  (also / and #)     a stack, as wide as its wider part at 0.7 of the height
//   \~                             a non-breaking space
// Every other character, escaped or given by its code, takes its own width.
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
// The same into `paragraphs`, whose vectors keep their room.
void readMTextGlyphs(std::u16string_view contents, double height,
                     std::vector<MTextParagraph>& paragraphs);
// The same for the characters of a text into `paragraphs`, whose vectors keep their room.
void readMTextGlyphs(std::u32string_view characters, double height,
                     std::vector<MTextParagraph>& paragraphs);

// The stack's share of the height: each part of \S is set at this fraction.
inline constexpr double kStackHeightFactor = 0.7;

}  // namespace gw::cad
