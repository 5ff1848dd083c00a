// MTEXT and TEXT strings read into the runs the view lays out.
#include <gtest/gtest.h>

#include "platform/text.h"
#include "programs/cad/core/text_runs.h"

namespace gw::programs::cad {
namespace {

// A readable picture of runs: text as it stands, a stack as [upper^lower], each run with
// its height (to one decimal) and the flags u (underline), o, k, c (centred), t (top).
std::string picture(const std::vector<TextRun>& runs) {
  // Runs are joined by " | ". A stack is drawn with ^ for a tolerance, / for a fraction and #
  // otherwise. Each run is followed by its height to one decimal and its flags.
  std::string out;
  for (const TextRun& r : runs) {
    if (!out.empty()) out += " | ";
    if (r.stack) {
      const char kind = r.stack->kind == StackKind::Tolerance  ? '^'
                        : r.stack->kind == StackKind::Fraction ? '/'
                                                               : '#';
      out += '[';
      out += utf16ToUtf8(r.stack->upper);
      out += kind;
      out += utf16ToUtf8(r.stack->lower);
      out += ']';
    } else {
      out += utf16ToUtf8(r.text);
    }
    char height[16];
    std::snprintf(height, sizeof height, " %.1f", r.format.height);
    out += height;
    if (r.format.underline) out += "u";
    if (r.format.overline) out += "o";
    if (r.format.strike) out += "k";
    if (r.format.align == RunAlign::Centre) out += "c";
    if (r.format.align == RunAlign::Top) out += "t";
  }
  return out;
}

std::string mtext(std::u16string_view contents) {
  // A base height of 10 makes relative heights easy to read: 0.7x gives 7.0. Paragraphs are joined
  // by " // ".
  RunFormat base;
  base.height = 10.0;
  std::string out;
  for (const Paragraph& p : readMText(contents, base)) {
    if (!out.empty()) out += " // ";
    out += picture(p.runs);
  }
  return out;
}

// \A1 centres the runs after it, and \A2 sets the top alignment. \L and \l turn underline on and
// off, and \P or a newline starts a paragraph. \S splits at ^, / or #, while \S without any of
// them stays plain text. Escaped backslash, braces and \~ become literal characters and a no-break
// space. Unknown codes, a trailing backslash and unmatched braces leave text or nothing. Zero,
// negative or unreadable heights are ignored, and font and colour codes leave no mark in the
// picture.
TEST(MTextRuns, TheCodesTheConversionsWrite) {
  struct Case {
    std::u16string contents;
    std::string runs;
  } cases[] = {
      {u"m\\A1;{\\H0.7x;\\S2^;}", "m 10.0 | [2^] 7.0c"},
      {u"H\\A1;{\\H0.7x;\\S^2;}O", "H 10.0 | [^2] 7.0c | O 10.0c"},
      {u"x{\\Lab}y", "x 10.0 | ab 10.0u | y 10.0"},
      {u"备注：{\\L现场复核}", "备注： 10.0 | 现场复核 10.0u"},
      {u"a\\Pb\nc", "a 10.0 // b 10.0 // c 10.0"},
      {u"\\Lon\\loff", "on 10.0u | off 10.0"},
      {u"{\\H2;big}{\\H0.5x;half}", "big 2.0 | half 5.0"},
      {u"{\\O\\Kover}\\A2;top", "over 10.0ok | top 10.0t"},
      {u"\\S1/2;\\S1#2;\\Snone;", "[1/2] 10.0 | [1#2] 10.0 | none 10.0"},
      {u"\\S a\\^b^c;", "[ a^b^c] 10.0"},
      {u"C:\\\\TEMP \\{x\\} a\\~b", "C:\\TEMP {x} a\u00A0b 10.0"},
      {u"\\U+00B2 \\U+4E2D \\M+5D6D0", "\u00B2 \u4E2D \u4E2D 10.0"},
      {u"50%%c 30%%d %%p1 100%%%", "50\u00D8 30\u00B0 \u00B11 100% 10.0"},
      {u"\\Xunknown \\", "\\Xunknown \\ 10.0"},
      {u"}{{a", "a 10.0"},
      {u"\\H0;\\H-1;\\Hx;same", "same 10.0"},
      {u"{\\fSimSun|b1|i0|c134;中}{\\C1;red}", "中 10.0 | red 10.0"},
  };
  // The contents, written as UTF-8, label the failing case.
  for (const Case& c : cases) EXPECT_EQ(mtext(c.contents), c.runs) << utf16ToUtf8(c.contents);
}

TEST(MTextRuns, FontsColoursAndParagraphAlignmentAreCarried) {
  RunFormat base;
  base.height = 2.5;
  auto paragraphs =
      readMText(u"\\pxqc;{\\fSimSun|b1|i1|c134;A}{\\FTxt.shx;B}{\\C1;C}\\c255;D\\PE", base);
  ASSERT_EQ(paragraphs.size(), 2u);
  EXPECT_EQ(paragraphs[0].align, ParagraphAlign::Centre);
  EXPECT_EQ(paragraphs[1].align, ParagraphAlign::Centre) << "paragraph alignment carries on";
  const auto& runs = paragraphs[0].runs;
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs[0].format.family, u"SimSun");
  EXPECT_TRUE(runs[0].format.bold && runs[0].format.italic);
  EXPECT_EQ(runs[1].format.fontFile, u"Txt.shx");
  EXPECT_FALSE(runs[1].format.bold);
  EXPECT_EQ(runs[2].format.colour, (RunColour{true, 1, 0}));
  EXPECT_EQ(runs[3].format.colour, (RunColour{false, 0, 255}));
  EXPECT_EQ(paragraphs[1].runs[0].format.colour, (RunColour{false, 0, 255}));
}

TEST(TextLineRuns, PercentCodesSwitchLinesAndGiveSymbols) {
  RunFormat base;
  base.height = 3.0;
  // %%u, %%o and %%k toggle their lines, and the blank between %%o and %%k becomes a run of its
  // own. %%c, %%d and %%p give symbols, and %% with three digits gives the character of that code,
  // so 065 gives A. %%% gives %, while an unknown %%x and a lone % stay as written.
  EXPECT_EQ(picture(readTextLine(u"%%uUnder%%u plain %%ofloat%%o %%kout", base)),
            "Under 3.0u |  plain  3.0 | float 3.0o |   3.0 | out 3.0k");
  EXPECT_EQ(picture(readTextLine(u"%%c50 %%d%%p %%065%%% %%x 5%", base)),
            "\u00D850 \u00B0\u00B1 A% %%x 5% 3.0");
  // TEXT reads no MTEXT codes, so backslash and brace sequences stay literal.
  EXPECT_EQ(picture(readTextLine(u"\\P{\\L}", base)), "\\P{\\L} 3.0") << "no MTEXT codes in TEXT";
}

}  // namespace
}  // namespace gw::programs::cad
