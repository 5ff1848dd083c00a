// An MTEXT read glyph by glyph with what each glyph shows and in which format: what a file
// without MTEXT needs to write the text as TEXT entities. The glyphs, their widths and formats
// are those the text-extent model reads (mtext_glyphs.h), so that they can be laid out in lines
// by mtext_layout.h and placed where the extent model puts them.
//
// Each glyph shows its character (\\ \{ \} as their characters, \~ as a space, \U+XXXX as its
// character); a %% code and a \M+nXXXX code are kept as written, as a TEXT string reads them
// alike. A stack keeps its two parts.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "standins/cad/mtext_glyphs.h"

namespace gw::cad::file {

struct ShownStack {
  std::u16string upper;
  std::u16string lower;
  char16_t kind = u'^';  // ^ tolerance (flush left), / fraction, # diagonal (centred)
};

struct ShownGlyph {
  std::u16string text;  // empty for a stack
  double height = 0.0;
  double widthFactor = 1.0;
  RunAlign align = RunAlign::Baseline;
  bool underline = false;
  bool overline = false;
  std::optional<ShownStack> stack;
};

struct ShownParagraph {
  std::vector<ShownGlyph> glyphs;
  MTextParagraph widths;  // one per glyph
};

// The paragraphs of an MTEXT of base height `height` (at least one).
std::vector<ShownParagraph> readShownGlyphs(std::u16string_view contents, double height);

}  // namespace gw::cad::file
