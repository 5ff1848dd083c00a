// An MTEXT read glyph by glyph with what each glyph shows and in which format: what a file
// without MTEXT needs to write the text as TEXT entities. The glyphs and their widths are
// those of the text-extent model (mtext_glyphs.h reads the same codes the same way), so that
// they can be laid out in lines by mtext_layout.h and placed where the extent model puts them.
//
// Beyond the widths, the reader keeps: the characters (\\ \{ \} as their characters, \~ as a
// space, \U+XXXX as its character, \M+nXXXX as written, which a TEXT string holds alike), the
// height and width factor (\H \W), where a run lower than its line stands (\A0; \A1; \A2;),
// underline (\L \l) and overline (\O \o), and a stack's parts (\Sa^b; \Sa/b; \Sa#b;). The other
// codes (\C \c \F \f \Q \T \p \K \k) and the braces of groups show nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "standins/cad/mtext_glyphs.h"

namespace gw::cad::file {

// Where a run lower than its line stands (\A): on the baseline, centred on the line's middle,
// or hanging from its top.
enum class RunAlign { Baseline, Centre, Top };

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
  MTextParagraph widths;  // one per glyph, as readMTextGlyphs measures them
};

// The paragraphs of an MTEXT of base height `height` (at least one).
std::vector<ShownParagraph> readShownGlyphs(std::u16string_view contents, double height);

}  // namespace gw::cad::file
