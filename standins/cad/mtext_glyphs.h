// Reads an MTEXT string with its inline formatting codes (through the shared MTEXT tokenizer)
// into paragraphs of glyph widths, the first step of the text-extent model, or glyph by glyph
// with the format each is in, for a reader that shows them (file/mtext_shown_glyphs.h):
//   \P, \N (and a raw line feed)   end a paragraph
//   \H<v>; / \H<v>x;               text height, absolute or relative to the current one
//   \W<v>; / \W<v>x;               width factor, absolute or relative
//   other codes                    alignment, colour, font, oblique, tracking, paragraph,
//                                  under/over/strike lines: no width
//   { }                            a group: the formats set inside it end at the closing brace
//   \S<a>^<b>;  (also / and #)     a stack, as wide as its wider part at 0.7 of the height
//   \A0; \A1; \A2;                 where a run lower than its line stands (no width)
//   \L \l \O \o                    underline and overline on and off (no width)
//   \~                             a non-breaking space
// Every other character, escaped or given by its code, takes its own width.
#pragma once

#include <string_view>
#include <vector>

#include "standins/cad/glyph_advance.h"
#include "standins/cad/run_align.h"

namespace gw::cad {

// The format in force where a glyph is read.
struct MTextRunFormat {
  double height = 0.0;
  double widthFactor = 1.0;
  RunAlign align = RunAlign::Baseline;
  bool underline = false;
  bool overline = false;
};

struct MTextGlyph {
  double width = 0.0;
  bool space = false;      // a break opportunity where the line may wrap
  bool fullWidth = false;  // CJK: lines may wrap before and after it
};

using MTextParagraph = std::vector<MTextGlyph>;

// A character as a glyph of a text `height` high, stretched by `widthFactor`. A no-break space
// (U+00A0) is as wide as a space, as every character below the CJK ranges is, and no line
// wraps at it. Inline: every character of every MTEXT extent is measured here.
inline MTextGlyph glyphOf(char32_t c, double height, double widthFactor) {
  MTextGlyph g;
  g.width = advanceOf(c) * height * widthFactor;
  g.space = c == U' ' || c == U'\t';
  g.fullWidth = isFullWidth(c);
  return g;
}

// Glyph widths in drawing units for an MTEXT of base height `height`.
std::vector<MTextParagraph> readMTextGlyphs(std::u16string_view contents, double height);
// The same into `paragraphs`, whose vectors keep their room.
void readMTextGlyphs(std::u16string_view contents, double height,
                     std::vector<MTextParagraph>& paragraphs);
// The same for the characters of a text into `paragraphs`, whose vectors keep their room.
void readMTextGlyphs(std::u32string_view characters, double height,
                     std::vector<MTextParagraph>& paragraphs);

// What a reader of an MTEXT's glyphs is told, in the order of the contents.
class MTextGlyphSink {
 public:
  virtual ~MTextGlyphSink() = default;
  // A paragraph begins (the first one too).
  virtual void paragraph() = 0;
  // A character, measured as `glyph`. `code` is the code it was written as (\U+, \M+, %%, \~,
  // \\ ...), empty for a character written as itself.
  virtual void character(char32_t c, std::u16string_view code, const MTextGlyph& glyph,
                         const MTextRunFormat& format) = 0;
  // A stack of `upper` over `lower`; `separator` is ^ / #, or 0 for a stack without one.
  virtual void stack(std::u16string_view upper, std::u16string_view lower, char16_t separator,
                     const MTextGlyph& glyph, const MTextRunFormat& format) = 0;
};

// Reads the glyphs of an MTEXT of base height `height` into `sink`.
void readMTextGlyphs(std::u16string_view contents, double height, MTextGlyphSink& sink);

// The stack's share of the height: each part of \S is set at this fraction.
inline constexpr double kStackHeightFactor = 0.7;

}  // namespace gw::cad
