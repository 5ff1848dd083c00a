#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>

#include "platform/text.h"
#include "standins/cad/mtext_layout.h"
#include "standins/cad/text_extents.h"

namespace gw::cad {
namespace {

constexpr double kEps = 1e-9;

void expectBox(const Box& actual, const Box& expected, const std::string& what = {}) {
  EXPECT_NEAR(actual.xmin, expected.xmin, kEps) << what;
  EXPECT_NEAR(actual.ymin, expected.ymin, kEps) << what;
  EXPECT_NEAR(actual.xmax, expected.xmax, kEps) << what;
  EXPECT_NEAR(actual.ymax, expected.ymax, kEps) << what;
}

TextProps textAt(std::u16string s, Point3 at, double height) {
  TextProps t;
  t.contents = std::move(s);
  t.insertion = at;
  t.height = height;
  return t;
}

TEST(TextBox, RunsFromTheBaselineUpByTheHeightWithNarrowAndFullWidthAdvances) {
  TextProps t = textAt(u"AB中", {10, 20}, 2);  // 0.7 + 0.7 + 1.0 = 2.4 heights
  expectBox(textBox(t), {10, 20, 14.8, 22});
  t.widthFactor = 0.5;
  expectBox(textBox(t), {10, 20, 12.4, 22});
  t.contents = u"：（）";  // full-width punctuation
  expectBox(textBox(t), {10, 20, 13, 22});
  t.contents = u"%%u90%%d%%u %%%%%p";  // shown "90° %±": switches take no room
  expectBox(textBox(t), {10, 20, 14.2, 22});
}

TEST(TextBox, RotatedTextAnswersTheBoxAroundTheTurnedRectangle) {
  TextProps t = textAt(u"AB中", {10, 20}, 2);
  t.rotation = std::numbers::pi / 2;
  expectBox(textBox(t), {8, 20, 10, 24.8});
}

// Aligned and fitted texts run from their first point to their second, whatever their own
// width would be.
TEST(TextBox, AlignedOrFittedTextSpansItsTwoPoints) {
  TextProps t = textAt(u"Description of work", {100, 20}, 2);
  t.spanEnd = Point3{108, 20, 0};
  expectBox(textBox(t), {100, 20, 108, 22});
  t.spanEnd = Point3{100, 28, 0};  // upwards: the text stands to the left of its baseline
  expectBox(textBox(t), {98, 20, 100, 28});
  t.spanEnd = Point3{100, 20, 0};  // no span: measured from the first point
  expectBox(textBox(t), {100, 20, 100 + 2 * 0.7 * 19, 22});
}

struct InlineCase {
  const char16_t* contents;
  double width;  // single line, height 1
};

TEST(MTextLayout, InlineCodesTakeNoWidthExceptHeightWidthAndStacks) {
  const InlineCase cases[] = {
      {u"abc", 2.1},
      {u"\\A1;abc", 2.1},
      {u"\\C1;\\c255;\\Farial.ttf;\\fSong|b0|i0;\\Q15;\\T1.1;\\pxi1;x", 0.7},
      {u"\\Lab\\l\\Oc\\o\\Kd\\k", 2.8},
      {u"{\\H2x;ab}c", 3.5},
      {u"\\H0.5;ab", 0.7},
      {u"\\H0.7x;ab", 0.98},
      {u"\\W2;ab", 2.8},
      {u"{\\W0.5x;ab}ab", 2.1},
      {u"\\S1^23;", 0.98},
      {u"x\\S12/3;", 1.68},
      {u"\\S中#1;", 0.7},
      {u"\\\\\\{\\}", 2.1},
      {u"{{a}}", 0.7},
      {u"中文", 2.0},
      {u"\\U+4E2Da", 1.7},
      {u"\\M+5D6D0a", 1.7},
      {u"a\\~b", 2.1},
      {u"\\Xa", 2.1},  // not a code: backslash, X and a are text
      {u"ab  ", 1.4},  // trailing spaces do not count
  };
  for (const auto& c : cases) {
    MTextLayout layout = layOutMText(c.contents, 1.0, 0.0);
    EXPECT_EQ(layout.lineWidths.size(), 1u) << utf16ToUtf8(c.contents);
    EXPECT_NEAR(layout.width, c.width, kEps) << utf16ToUtf8(c.contents);
  }
}

struct LinesCase {
  const char16_t* contents;
  double referenceWidth;
  std::vector<double> lines;
};

TEST(MTextLayout, BreaksParagraphsAndWrapsAtTheReferenceWidth) {
  const LinesCase cases[] = {
      {u"a\\Pbb\\Pccc", 0, {0.7, 1.4, 2.1}},
      {u"a\nb", 0, {0.7, 0.7}},
      {u"", 0, {0.0}},
      {u"\\P", 0, {0.0, 0.0}},
      {u"aa bb cc", 3.0, {1.4, 1.4, 1.4}},
      {u"aa bb cc", 3.5, {3.5, 1.4}},
      {u"aa bb cc", 0, {5.6}},
      {u"中文中文", 2.5, {2.0, 2.0}},
      {u"ab中文", 2.5, {2.4, 1.0}},
      {u"abcdefgh", 2.0, {1.4, 1.4, 1.4, 1.4}},
      {u"aa \\Pbb", 1.5, {1.4, 1.4}},
      {u"  ab", 0, {2.8}},
      {u"aa  bb", 2.0, {1.4, 1.4}},
  };
  for (const auto& c : cases) {
    MTextLayout layout = layOutMText(c.contents, 1.0, c.referenceWidth);
    ASSERT_EQ(layout.lineWidths.size(), c.lines.size())
        << utf16ToUtf8(c.contents) << " at width " << c.referenceWidth;
    for (std::size_t i = 0; i < c.lines.size(); ++i)
      EXPECT_NEAR(layout.lineWidths[i], c.lines[i], kEps) << "line " << i;
  }
}

struct SpansCase {
  const char16_t* contents;
  double referenceWidth;
  std::vector<std::array<std::size_t, 3>> lines;  // paragraph, first glyph, last glyph
};

// Each line tells which glyphs stand on it: the spaces that open a paragraph do, those at
// which a line wraps and those that end a paragraph do not. Its width is the width
// layOutMText gives the line.
TEST(MTextLayout, LinesTellWhichGlyphsStandOnThem) {
  const SpansCase cases[] = {
      {u"aa bb cc", 3.0, {{0, 0, 2}, {0, 3, 5}, {0, 6, 8}}},
      {u"aa bb cc", 3.5, {{0, 0, 5}, {0, 6, 8}}},
      {u"aa  bb", 2.0, {{0, 0, 2}, {0, 4, 6}}},
      {u"  ab  ", 0, {{0, 0, 4}}},
      {u"abcdefgh", 2.0, {{0, 0, 2}, {0, 2, 4}, {0, 4, 6}, {0, 6, 8}}},
      {u"ab中文", 2.5, {{0, 0, 3}, {0, 3, 4}}},
      {u"aa \\Pbb", 1.5, {{0, 0, 2}, {1, 0, 2}}},
      {u"\\P{\\H2x;a}\\S1^2;b", 0, {{0, 0, 0}, {1, 0, 3}}},
      {u"", 0, {{0, 0, 0}}},
  };
  for (const auto& c : cases) {
    const std::vector<MTextParagraph> glyphs = readMTextGlyphs(c.contents, 1.0);
    const std::vector<MTextLine> lines = layOutMTextLines(glyphs, c.referenceWidth);
    const MTextLayout layout = layOutMText(c.contents, 1.0, c.referenceWidth);
    ASSERT_EQ(lines.size(), c.lines.size()) << utf16ToUtf8(c.contents);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::array<std::size_t, 3> span{lines[i].paragraph, lines[i].first, lines[i].last};
      EXPECT_EQ(span, c.lines[i]) << utf16ToUtf8(c.contents) << " line " << i;
      EXPECT_EQ(lines[i].width, layout.lineWidths[i]) << utf16ToUtf8(c.contents) << " line " << i;
    }
  }
}

// A text without inline codes is laid out without reading it for codes; a group around it
// takes no width but sends it the long way. Both must agree to the last bit, since extents
// and insertion points written to files come from these widths.
TEST(MTextLayout, PlainTextsLayOutExactlyAsTheSameTextInAGroup) {
  const struct {
    std::u16string text;
    double height;
    double referenceWidth;
  } cases[] = {
      {u"R1C1", 4.2666666666666666, 96.586666666666666},
      {u"", 2.5, 0.0},
      {u"aa bb cc", 0.35, 1.1},
      {u"aa\tbb  cc ", 1.3, 2.0},
      {u"ab中文，cd", 2.5, 3.3},
      {u"abcdefghijklmnop", 0.1, 0.29},
      {u"  lead and trail  ", 1.0 / 3.0, 0.0},
      {u"0.1 0.2 0.3 0.4 0.5 0.6 0.7", 0.7, 1.9},
      {u"90%%d 5%%% %%p0.1 %%c20 %%x", 2.0, 4.5},
  };
  for (const auto& c : cases) {
    const MTextLayout plain = layOutMText(c.text, c.height, c.referenceWidth);
    const MTextLayout grouped = layOutMText(u"{" + c.text + u"}", c.height, c.referenceWidth);
    EXPECT_EQ(plain.lineWidths, grouped.lineWidths) << utf16ToUtf8(c.text);
    EXPECT_EQ(plain.width, grouped.width) << utf16ToUtf8(c.text);
    EXPECT_EQ(plain.height, grouped.height) << utf16ToUtf8(c.text);
  }
}

TEST(MTextLayout, HeightGrowsByFiveThirdsOfTheTextHeightPerLine) {
  EXPECT_NEAR(layOutMText(u"a", 3.0, 0).height, 3.0, kEps);
  EXPECT_NEAR(layOutMText(u"a\\Pb\\Pc", 3.0, 0).height, 3.0 + 2 * 5.0, kEps);
  EXPECT_NEAR(layOutMText(u"a\\Pb", 3.0, 0, 1.5).height, 3.0 + 7.5, kEps);
}

TEST(MTextBox, TheAttachmentPointPlacesTheBoxAroundTheInsertionPoint) {
  TextProps t = textAt(u"abc\\Pde", {0, 0}, 1);  // Wa 2.1, Ha 8/3
  const double ha = 1 + 5.0 / 3.0;
  struct Case {
    int attachment;
    Box box;
  } cases[] = {
      {1, {0, -ha, 2.1, 0}}, {3, {-2.1, -ha, 0, 0}}, {5, {-1.05, -ha / 2, 1.05, ha / 2}},
      {7, {0, 0, 2.1, ha}},  {9, {-2.1, 0, 0, ha}},
  };
  for (const auto& c : cases) {
    t.attachment = c.attachment;
    expectBox(mtextBox(t), c.box, "attachment " + std::to_string(c.attachment));
  }
}

TEST(MTextBox, TextNarrowerThanTheReferenceWidthIsJustifiedInTheFrame) {
  TextProps t = textAt(u"ab", {10, 10}, 1);
  t.referenceWidth = 4;
  t.attachment = 5;  // frame 8..12, text 1.4 wide in its middle
  expectBox(mtextBox(t), {9.3, 9.5, 10.7, 10.5});
  t.attachment = 6;
  expectBox(mtextBox(t), {8.6, 9.5, 10, 10.5});
}

TEST(MTextBox, RotatedMTextAnswersTheBoxAroundTheTurnedFrame) {
  TextProps t = textAt(u"abc\\Pde", {10, 20}, 1);  // Wa 2.1, Ha 8/3
  const double ha = 1 + 5.0 / 3.0;
  t.rotation = std::numbers::pi / 2;  // reads upwards, its lines to the right
  expectBox(mtextBox(t), {10, 20, 10 + ha, 22.1});
  t.attachment = 9;
  expectBox(mtextBox(t), {10 - ha, 17.9, 10, 20});
  t.rotation = std::numbers::pi / 4;
  t.attachment = 1;
  const double r = std::sqrt(0.5);
  expectBox(mtextBox(t), {10, 20 - ha * r, 10 + (2.1 + ha) * r, 20 + 2.1 * r});
}

TEST(AttachmentChange, KeepsTheFrameAndMovesTheInsertionPoint) {
  TextProps t = textAt(u"abc\\Pde", {0, 0}, 1);
  const double ha = 1 + 5.0 / 3.0;
  Box before = mtextBox(t);
  struct Case {
    int to;
    Point3 insertion;
  } cases[] = {{9, {2.1, -ha}}, {5, {1.05, -ha / 2}}, {3, {2.1, 0}}, {7, {0, -ha}}, {1, {0, 0}}};
  for (const auto& c : cases) {
    TextProps moved = t;
    moved.insertion = insertionForAttachment(t, c.to);
    moved.attachment = c.to;
    EXPECT_NEAR(moved.insertion.x, c.insertion.x, kEps) << c.to;
    EXPECT_NEAR(moved.insertion.y, c.insertion.y, kEps) << c.to;
    expectBox(mtextBox(moved), before, "box after changing to " + std::to_string(c.to));
  }
  // A rotated frame stays put too; the insertion point moves along its turned edges.
  t.rotation = std::numbers::pi / 2;
  before = mtextBox(t);
  TextProps moved = t;
  moved.insertion = insertionForAttachment(t, 9);
  moved.attachment = 9;
  EXPECT_NEAR(moved.insertion.x, ha, kEps);
  EXPECT_NEAR(moved.insertion.y, 2.1, kEps);
  expectBox(mtextBox(moved), before, "rotated");
}

}  // namespace
}  // namespace gw::cad
