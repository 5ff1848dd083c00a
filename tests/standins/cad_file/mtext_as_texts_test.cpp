// An MTEXT as the TEXT entities of a file without MTEXT: its glyphs measured as the extent model
// measures them, and each line, run and stack part placed, aligned and sized where the MTEXT
// shows it.
#include <gtest/gtest.h>

#include <numbers>

#include "platform/text.h"
#include "standins/cad/file/mtext_as_texts.h"
#include "standins/cad/file/mtext_shown_glyphs.h"
#include "standins/cad/mtext_glyphs.h"

namespace gw::cad::file {
namespace {

// Positions are compared within 1e-9 because they come from arithmetic on values such as 5/3 and
// 0.7 × 0.7.
constexpr double kEps = 1e-9;

// Lines can only be laid out and placed as the extent model does when the glyphs are the
// same glyphs, of the same widths.
TEST(ShownGlyphs, MeasureAsTheExtentModelMeasures) {
  // The cases cover paragraph breaks in every form, nested height and width groups, stacks of each
  // kind, codes that show nothing, escapes and numeric codes, wide and supplementary characters, a
  // trailing backslash, and %% codes.
  const char16_t* const cases[] = {
      u"plain text",
      u"a\\Pb\nc\r\nd\\Ne",
      u"{\\H2x;a{\\W0.5;b}}c\\H3;d\\W2x;e",
      u"\\A1;{\\H0.7x;\\S2^;}x\\A1;{\\H0.7x;\\S^2;}\\S12/3;\\S中#1;\\S\\^a^b;",
      u"\\C1;\\c255;\\Farial.ttf;\\fSong|b0|i0;\\Q15;\\T1.1;\\pxi1;\\Lu\\l\\Oo\\o\\Kk\\k",
      u"\\\\\\{\\}a\\~b \\Xy\\U+4E2D\\U+12\\M+5D6D0\\M+5D6",
      u"中文，\U00020000 tail\\",
      u"\\H2",
      u"%%d%%P%%c%%%5%%x a\u00A0b",
  };
  // The widths are compared exactly, not within a tolerance, since the two readers must give the
  // same numbers for layout to agree.
  for (const char16_t* contents : cases) {
    const std::vector<MTextParagraph> model = readMTextGlyphs(contents, 2.5);
    const std::vector<ShownParagraph> shown = readShownGlyphs(contents, 2.5);
    ASSERT_EQ(shown.size(), model.size()) << utf16ToUtf8(contents);
    for (std::size_t p = 0; p < model.size(); ++p) {
      ASSERT_EQ(shown[p].widths.size(), model[p].size()) << utf16ToUtf8(contents);
      ASSERT_EQ(shown[p].glyphs.size(), model[p].size()) << utf16ToUtf8(contents);
      for (std::size_t g = 0; g < model[p].size(); ++g) {
        EXPECT_EQ(shown[p].widths[g].width, model[p][g].width) << utf16ToUtf8(contents) << g;
        EXPECT_EQ(shown[p].widths[g].space, model[p][g].space) << utf16ToUtf8(contents) << g;
        EXPECT_EQ(shown[p].widths[g].fullWidth, model[p][g].fullWidth) << utf16ToUtf8(contents);
      }
    }
  }
}

// A TEXT string reads the %% codes and the \M+ codes as the MTEXT does: they are kept as
// written, one glyph each; the other codes show their characters.
TEST(ShownGlyphs, KeepTheCodesATextStringReadsAlike) {
  const struct {
    const char16_t* contents;
    std::vector<std::u16string> shown;
  } cases[] = {
      {u"%%d%%%\\M+5D6D0", {u"%%d", u"%%%", u"\\M+5D6D0"}},
      {u"\\~\\\\\\U+4E2D%%x\u00A0", {u" ", u"\\", u"中", u"%", u"%", u"x", u"\u00A0"}},
  };
  for (const auto& c : cases) {
    const std::vector<ShownParagraph> shown = readShownGlyphs(c.contents, 1.0);
    ASSERT_EQ(shown.size(), 1u);
    std::vector<std::u16string> texts;
    for (const ShownGlyph& g : shown[0].glyphs) texts.push_back(g.text);
    EXPECT_EQ(texts, c.shown) << utf16ToUtf8(c.contents);
  }
}

// One expected TEXT: its string, start, alignment and alignment point, its height, and a width
// factor of 1 unless the case gives one.
struct Expected {
  std::u16string contents;
  Point3 start;
  TextAlign align;
  Point3 alignmentPoint;
  double height;
  double widthFactor = 1.0;
};

struct Case {
  const char* what;
  TextProps mtext;
  std::vector<Expected> texts;
};

// An MTEXT at (10, 20), 1 high, without wrapping, unless the case says otherwise.
TextProps mtext(std::u16string contents, int attachment = 1, double referenceWidth = 0.0) {
  TextProps t;
  t.contents = std::move(contents);
  t.insertion = {10, 20, 0};
  t.height = 1.0;
  t.attachment = attachment;
  t.referenceWidth = referenceWidth;
  return t;
}

TextProps rotated(TextProps t, double radians) {
  t.rotation = radians;
  return t;
}

TextProps spaced(TextProps t, double lineSpacing) {
  t.lineSpacing = lineSpacing;
  return t;
}

// The distance between baselines at height 1 and line spacing 1, as the cases use it: the second
// line stands kPitch below the first.
constexpr double kPitch = 5.0 / 3.0;
// The attachment test casts columns 0 to 2 to TextAlign, so it relies on Left, Centre and Right
// having those values.
constexpr auto L = TextAlign::Left;
constexpr auto C = TextAlign::Centre;
constexpr auto R = TextAlign::Right;

// The strings are compared as UTF-8 so that a failure prints readable text. The width factor is
// compared exactly, and every piece must keep the MTEXT's rotation.
void expectTexts(const Case& c) {
  SCOPED_TRACE(c.what);
  const std::vector<MTextPiece> texts = mtextAsTexts(c.mtext);
  ASSERT_EQ(texts.size(), c.texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const MTextPiece& t = texts[i];
    const Expected& e = c.texts[i];
    SCOPED_TRACE("text " + std::to_string(i));
    EXPECT_EQ(utf16ToUtf8(t.contents), utf16ToUtf8(e.contents));
    EXPECT_NEAR(t.start.x, e.start.x, kEps);
    EXPECT_NEAR(t.start.y, e.start.y, kEps);
    EXPECT_EQ(t.align, e.align);
    EXPECT_NEAR(t.alignmentPoint.x, e.alignmentPoint.x, kEps);
    EXPECT_NEAR(t.alignmentPoint.y, e.alignmentPoint.y, kEps);
    EXPECT_NEAR(t.height, e.height, kEps);
    EXPECT_EQ(t.widthFactor, e.widthFactor);
    EXPECT_EQ(t.rotation, c.mtext.rotation);
  }
}

TEST(MTextAsTexts, OneTextPerLineRunAndStackPartWhereTheMTextShowsThem) {
  // A glyph at height 1 is 0.7 wide, as the numbers show. "  ab" starts at 10 + 2 × 0.7 = 11.4,
  // and in "H₂O" the O starts at 10 + 0.7 + 0.49 × 0.7 = 11.043. A stack part is 0.7 × 0.7 = 0.49
  // high. In the fraction, "1" is centred over "22": 10 + (0.98 − 0.49) / 2 = 10.245.
  const Case cases[] = {
      {"plain", mtext(u"ab"), {{u"ab", {10, 19}, L, {10, 19}, 1}}},
      {"wrapped at the reference width",
       mtext(u"aa bb", 1, 2.0),
       {{u"aa", {10, 19}, L, {10, 19}, 1}, {u"bb", {10, 19 - kPitch}, L, {10, 19 - kPitch}, 1}}},
      {"wrapped, bottom right: the frame is the reference width wide, lines stand at its right",
       mtext(u"aa bb", 9, 2.0),
       {{u"aa", {8.6, 20 + kPitch}, R, {10, 20 + kPitch}, 1}, {u"bb", {8.6, 20}, R, {10, 20}, 1}}},
      {"paragraphs, middle centre: the lines stand about the insertion point",
       mtext(u"a\\Pbb", 5),
       {{u"a", {9.65, 20 + 4.0 / 3 - 1}, C, {10, 20 + 4.0 / 3 - 1}, 1},
        {u"bb", {9.3, 20 - 4.0 / 3}, C, {10, 20 - 4.0 / 3}, 1}}},
      {"line spacing 1.5, bottom left: the last line stands on the insertion point",
       spaced(mtext(u"a\\Pb", 7), 1.5),
       {{u"a", {10, 20 + 1.5 * kPitch}, L, {10, 20 + 1.5 * kPitch}, 1},
        {u"b", {10, 20}, L, {10, 20}, 1}}},
      {"empty lines and lines of spaces make no text, but keep their place",
       mtext(u"a\\P\\P  \\Pb"),
       {{u"a", {10, 19}, L, {10, 19}, 1},
        {u"b", {10, 19 - 3 * kPitch}, L, {10, 19 - 3 * kPitch}, 1}}},
      {"spaces that open a line move its text",
       mtext(u"  ab  "),
       {{u"ab", {11.4, 19}, L, {11.4, 19}, 1}}},
      // \A1; centres the 0.7 run on the line: its middle at 0.5, the parts 0.1 of it off that.
      {"superscript, as a cell's text writes it",
       mtext(u"10 m\\A1;{\\H0.7x;\\S2^;}"),
       {{u"10 m", {10, 19}, L, {10, 19}, 1}, {u"2", {12.8, 19.57}, L, {12.8, 19.57}, 0.49}}},
      {"subscript between two runs of the line",
       mtext(u"H\\A1;{\\H0.7x;\\S^2;}O"),
       {{u"H", {10, 19}, L, {10, 19}, 1},
        {u"2", {10.7, 18.94}, L, {10.7, 18.94}, 0.49},
        {u"O", {11.043, 19}, L, {11.043, 19}, 1}}},
      {"superscript at the end of a right-aligned line: each text keeps its right end",
       mtext(u"m\\A1;{\\H0.7x;\\S2^;}", 3),
       {{u"m", {10 - 1.043, 19}, R, {10 - 0.343, 19}, 1},
        {u"2", {10 - 0.343, 19.57}, R, {10, 19.57}, 0.49}}},
      {"fraction: parts centred over each other, 0.7 high, about the line's middle",
       mtext(u"\\S1/22;"),
       {{u"1", {10.245, 19.6}, L, {10.245, 19.6}, 0.7}, {u"22", {10, 18.7}, L, {10, 18.7}, 0.7}}},
      {"underline, in a group and between codes",
       mtext(u"a{\\Lb c}d\\Le\\lf"),
       {{u"a%%ub c%%ud%%ue%%uf", {10, 19}, L, {10, 19}, 1}}},
      {"underlined superscript",
       mtext(u"{\\Lm\\S2^;}"),
       {{u"%%um", {10, 19}, L, {10, 19}, 1}, {u"%%u2", {10.7, 19.6}, L, {10.7, 19.6}, 0.7}}},
      {"escaped characters, non-breaking space and codes by number",
       mtext(u"\\\\\\{\\}x\\~y\\U+4E2D\\M+5D6D0"),
       {{u"\\{}x y中\\M+5D6D0", {10, 19}, L, {10, 19}, 1}}},
      {"codes that show nothing, and runs of another height or width factor",
       mtext(u"\\C1;\\fArial|b1;\\Q15;\\T2;\\pxqc;a{\\H2x;b}{\\W0.5;c}"),
       {{u"a", {10, 19}, L, {10, 19}, 1},
        {u"b", {10.7, 19}, L, {10.7, 19}, 2},
        {u"c", {12.1, 19}, L, {12.1, 19}, 1, 0.5}}},
      {"rotated a quarter turn about the insertion point",
       rotated(mtext(u"ab\\Pc", 1), std::numbers::pi / 2),
       {{u"ab", {11, 20}, L, {11, 20}, 1}, {u"c", {11 + kPitch, 20}, L, {11 + kPitch, 20}, 1}}},
  };
  // Each case is traced by its description, and each piece by its index.
  for (const Case& c : cases) expectTexts(c);
}

// Every row and column of the attachment point: the column aligns the text left, centred or
// right on the insertion point, the row puts the top, middle or bottom of the frame there.
TEST(MTextAsTexts, TheAttachmentPointAlignsAndPlacesTheLines) {
  // The frame here is 1 + kPitch high, the first line plus one pitch for the second. For example,
  // ap = 5 gives column 1 and row 1: the baseline is 20 + (1 + 5/3)/2 − 1 ≈ 20.333, "ab" starts at
  // 10 − 0.7 = 9.3, and "b" starts at 9.65.
  for (int ap = 1; ap <= 9; ++ap) {
    const int column = (ap - 1) % 3;
    const int row = (ap - 1) / 3;
    const double baseline = 20 + row * (1 + kPitch) / 2 - 1;
    const double start = 10 - column * 1.4 / 2;
    const double bStart = 10 - column * 0.7 / 2;
    const double next = baseline - kPitch;
    const TextAlign align = static_cast<TextAlign>(column);
    expectTexts({"attachment point",
                 mtext(u"ab\\Pb", ap),
                 {{u"ab", {start, baseline}, align, {10, baseline}, 1},
                  {u"b", {bStart, next}, align, {10, next}, 1}}});
  }
  // Attachments outside 1 to 9 are rejected with invalid_argument.
  EXPECT_THROW(mtextAsTexts(mtext(u"a", 0)), std::invalid_argument);
  EXPECT_THROW(mtextAsTexts(mtext(u"a", 10)), std::invalid_argument);
}

}  // namespace
}  // namespace gw::cad::file
