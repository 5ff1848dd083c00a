// Cell texts: encoded runs, placement by alignment and version, sizes from the layout options.
#include <gtest/gtest.h>

#include "automation/conversion_error.h"
#include "standins/cad/text_extents.h"
#include "tests/excel2cad/table_run_fixture.h"

namespace gw::excel2cad::testing {
namespace {

using sheet::Area;
using sheet::Font;
using sheet::VerticalPosition;

using TextTest = TableRunTest;

// Default font with only its vertical position changed, so the run differs from its neighbours in
// that one property.
Font positioned(VerticalPosition position) {
  Font f;
  f.position = position;
  return f;
}

// Default font with a single underline and nothing else changed.
Font underlined() {
  Font f;
  f.underline = xlUnderlineStyleSingle;
  return f;
}

TEST_F(TextTest, SuperscriptSubscriptAndUnderlineRunsBecomeFormatCodes) {
  sizeGrid(2, 2, 1, 4, 50.0, 20.0);
  sheet->setRichText(
      {2, 2}, {{u"H", Font{}}, {u"2", positioned(VerticalPosition::Subscript)}, {u"O", Font{}}});
  sheet->setRichText({2, 3}, {{u"m", Font{}}, {u"2", positioned(VerticalPosition::Superscript)}});
  sheet->setRichText({2, 4}, {{u"x", Font{}}, {u"ab", underlined()}, {u"y", Font{}}});
  // No run: a backslash and braces are written as literals, not read as codes.
  sheet->setValue({2, 5}, std::u16string(u"  a\\P{b}  "));
  // Row 2, columns 2 to 5 are the four cells set above, and the indexes below expect their texts
  // in that order.
  select(Area{2, 2, 2, 5});
  pick(0, 20, 200, 0);
  run();

  auto texts = mtexts();
  ASSERT_EQ(texts.size(), 4u);
  // A subscript run becomes a stack with the digit under the caret (\S^2;) at 0.7 of the height,
  // inside braces so the O after it returns to full size; a superscript puts the digit before the
  // caret instead.
  EXPECT_EQ(texts[0]->text.contents, u"H\\A1;{\\H0.7x;\\S^2;}O");
  EXPECT_EQ(texts[1]->text.contents, u"m\\A1;{\\H0.7x;\\S2^;}");
  // The underline group wraps only its own run, so x and y stay outside it.
  EXPECT_EQ(texts[2]->text.contents, u"x{\\Lab}y");
  // The surrounding spaces are trimmed, and each backslash and brace gets a backslash in front, so
  // the text cannot start a format code.
  EXPECT_EQ(texts[3]->text.contents, u"a\\\\P\\{b\\}");
}

TEST_F(TextTest, FailedCharacterReadKeepsTheDisplayedTextAndTheRunGoesOn) {
  sizeGrid(2, 2, 1, 2, 50.0, 20.0);
  sheet->setRichText({2, 2}, {{u"m", Font{}}, {u"2", positioned(VerticalPosition::Superscript)}});
  sheet->setRichText({2, 3}, {{u"m", Font{}}, {u"2", positioned(VerticalPosition::Superscript)}});
  // A span of B2's characters fails after the cell's font showed a superscript run.
  sheetHooks->raiseOn("Characters", "Font", When::next());
  select(Area{2, 2, 2, 3});
  pick(0, 20, 100, 0);
  run();

  auto texts = mtexts();
  ASSERT_EQ(texts.size(), 2u);
  // B2's failed span read leaves it with its plain displayed text. C2, read after it, still gets
  // its superscript code, so the error stays with its cell.
  EXPECT_EQ(texts[0]->text.contents, u"m2");
  EXPECT_EQ(texts[1]->text.contents, u"m\\A1;{\\H0.7x;\\S2^;}");
}

TEST_F(TextTest, EmptyCellsDrawNoTextHoweverTheirFontIsSet) {
  sizeGrid(2, 2, 1, 4, 50.0, 20.0);
  sheet->setFont({2, 2}, underlined());
  sheet->setFont({2, 3}, positioned(VerticalPosition::Subscript));
  sheet->setFont({2, 4}, positioned(VerticalPosition::Superscript));
  sheet->setRichText({2, 5}, {{u"x", underlined()}});
  select(Area{2, 2, 2, 5});
  pick(0, 20, 200, 0);
  run();
  // Only E2 holds characters, so the fonts set on the three empty cells give no entity.
  ASSERT_EQ(mtexts().size(), 1u);
  // A run that covers the whole text still gets its own underline group.
  EXPECT_EQ(mtexts()[0]->text.contents, u"{\\Lx}");
}

TEST_F(TextTest, BlankDisplayedTextDrawsNoText) {
  sizeGrid(2, 2, 1, 1, 50.0, 20.0);
  sheet->setValue({2, 2}, std::u16string(u" \t "));
  select(Area{2, 2, 2, 2});
  pick(0, 20, 50, 0);
  run();
  // Spaces and a tab count as blank, so the cell gets no text entity.
  EXPECT_TRUE(mtexts().empty());
}

// Expected geometry for one zoom mode index, in drawing units, with the pick's top at y = 200.
struct ZoomCase {
  int mode;
  double bottom;   // y of the table's bottom line
  double rowLine;  // y of the line between the two rows
};

// Names the case in gtest output by its mode only.
void PrintTo(const ZoomCase& c, std::ostream* os) {
  *os << "zoom mode " << c.mode;
}

class ZoomTest : public TableRunTest, public ::testing::WithParamInterface<ZoomCase> {};

TEST_P(ZoomTest, FourByTwoSelectionFillsOrKeepsProportions) {
  // 4 × 2 cells of 25 × 20 points: 100 × 40 points into 200 × 200 units.
  port.items["RGSizeZoomMode"] = GetParam().mode;
  // Mode 0 scales x by 200 / 100 = 2 and y by 200 / 40 = 5, so the table reaches y = 0 and its row
  // line sits at 200 − 20 × 5 = 100. Mode 1 uses 2 on both axes, so the table is 80 tall, its
  // bottom is at 120 and the row line is at 160.
  sizeGrid(2, 2, 2, 4, 25.0, 20.0);
  gridBorders(Area{2, 2, 3, 5});
  sheet->setValue({2, 2}, std::u16string(u"x"));
  select(Area{2, 2, 3, 5});
  pick(0, 200, 200, 0);
  run();

  // Bounding box over every polyline vertex, so the checks below hold whatever the order or count
  // of the lines.
  double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
  bool rowLine = false;
  for (const cad::Entity* p : polylines()) {
    for (const auto& v : p->vertices) {
      minX = std::min(minX, v.at.x);
      maxX = std::max(maxX, v.at.x);
      minY = std::min(minY, v.at.y);
      maxY = std::max(maxY, v.at.y);
    }
    auto e = ends(*p);
    // Picks out the horizontal line at the expected row y. In both modes it spans all 200 units,
    // because x scales by 2 either way.
    if (e[1] == GetParam().rowLine && e[3] == GetParam().rowLine) {
      rowLine = true;
      EXPECT_EQ(e, (std::vector<double>{0, GetParam().rowLine, 200, GetParam().rowLine}));
    }
  }
  EXPECT_EQ(minX, 0.0);
  EXPECT_EQ(maxX, 200.0);
  EXPECT_EQ(maxY, 200.0);
  EXPECT_EQ(minY, GetParam().bottom);
  EXPECT_TRUE(rowLine);
  ASSERT_EQ(mtexts().size(), 1u);
  // Both modes take the smaller scale for text: 2 × 8 × 0.8 = 12.8.
  EXPECT_DOUBLE_EQ(mtexts()[0]->text.height, 12.8);
}

INSTANTIATE_TEST_SUITE_P(Modes, ZoomTest,
                         ::testing::Values(ZoomCase{0, 0.0, 100.0}, ZoomCase{1, 120.0, 160.0}));

TEST_F(TextTest, RightBottomTextStartsFromTheRightOnlyWithAVersion14) {
  // B2 of 50 × 20 points into 100 × 100: m = 12.8. A wrapping text, placed in its box.
  sizeGrid(2, 2, 1, 1, 50.0, 20.0);
  sheet->setValue({2, 2}, std::u16string(u"R"));
  sheet->setWrapText({2, 2}, true);
  sheet->setHorizontalAlignment({2, 2}, xlRight);
  sheet->setVerticalAlignment({2, 2}, xlBottom);
  select(Area{2, 2, 2, 2});
  pick(0, 100, 100, 0);
  run();
  // A second drawing from the same selection under release 14, so texts[0] comes from the default
  // version and texts[1] from R14.
  cadApp->setVersion("R14.0");
  pick(0, 100, 100, 0);
  run();

  auto texts = mtexts();
  ASSERT_EQ(texts.size(), 2u);
  for (const cad::Entity* t : texts) {
    // Attachment 9, bottom right, is the same for both versions.
    EXPECT_EQ(t->text.attachment, 9);
    EXPECT_DOUBLE_EQ(t->text.insertion.y, 6.4);  // bottom + 0.5 m, set after the attachment
  }
  // Made at left + 0.25 m, the text's frame (box width 100 − 0.8 m) stays there while the
  // attachment moves the insertion point to its right. Release 14 keeps the insertion point
  // made at right − 0.25 m and the text ends there. Both lie inside the cell.
  const double boxWidth = 100.0 - 0.8 * 12.8;
  const cad::Box later = cad::mtextBox(texts[0]->text);
  const cad::Box r14 = cad::mtextBox(texts[1]->text);
  // 0.25 × 12.8 = 3.2, plus the box width 100 − 10.24 = 89.76, gives 92.96.
  EXPECT_DOUBLE_EQ(texts[0]->text.insertion.x, 3.2 + boxWidth);
  EXPECT_DOUBLE_EQ(later.xmax, 3.2 + boxWidth);
  // 100 − 3.2 = 96.8: the cell's right edge less the same quarter-height margin.
  EXPECT_DOUBLE_EQ(texts[1]->text.insertion.x, 96.8);
  EXPECT_DOUBLE_EQ(r14.xmax, 96.8);
  EXPECT_GT(r14.xmin, 0.0);
}

TEST_F(TextTest, FillAndWidthFactorsComeFromTheirComboBoxes) {
  port.texts["CBXFillFactorExcel"] = "1.20";
  port.texts["CBXWtoHFactorExcel"] = "2.00";
  sizeGrid(2, 2, 1, 1, 50.0, 20.0);
  sheet->setValue({2, 2}, std::u16string(u"F"));
  sheet->setWrapText({2, 2}, true);
  sheet->setHorizontalAlignment({2, 2}, xlLeft);
  sheet->setVerticalAlignment({2, 2}, xlTop);
  select(Area{2, 2, 2, 2});
  pick(0, 100, 100, 0);
  run();

  // Base 2 × 8 × 1.2 = 19.2; m = 2 × 19.2 = 38.4.
  ASSERT_EQ(mtexts().size(), 1u);
  const cad::TextProps& t = mtexts()[0]->text;
  // The height is the base times the width factor.
  EXPECT_DOUBLE_EQ(t.height, 38.4);
  EXPECT_DOUBLE_EQ(t.referenceWidth, 100.0 - 0.8 * 38.4);
  // The top-left text sits a quarter of the height in from the left edge and half of it down from
  // the top: x = 9.6, y = 100 − 19.2 = 80.8.
  EXPECT_DOUBLE_EQ(t.insertion.x, 0.25 * 38.4);
  EXPECT_DOUBLE_EQ(t.insertion.y, 100.0 - 0.5 * 38.4);
}

TEST_F(TextTest, FactorThatIsNoNumberEndsTheRunAfterThePickWithTheRestore) {
  port.texts["CBXWtoHFactorExcel"] = "abc";
  sizeGrid(2, 2, 1, 1, 50.0, 20.0);
  sheet->setValue({2, 2}, std::u16string(u"F"));
  select(Area{2, 2, 2, 2});
  pick(0, 100, 100, 0);
  // The factor text fails when the layout is set up after the pick, so no entity is drawn.
  EXPECT_THROW(run(), automation::ConversionError);
  EXPECT_EQ(cadApp->drawing().size(), 0u);
  // After the raise, the restore leaves DRBExcel enabled and DRBCanExcel disabled.
  EXPECT_TRUE(port.enabled["DRBExcel"]);
  EXPECT_FALSE(port.enabled["DRBCanExcel"]);
}

// One font-size case: which read fails, whether the option is unchecked during the run, and the
// heights expected for B2 and C2.
struct SurveyCase {
  const char* name;
  // Which Font.Size read fails (0: none): the selection's (its cells differ), then the survey's
  // two, then the captures' two.
  int failingSizeRead;
  // If set, CBXFontSize is unchecked during B2's text read, after the survey has run.
  bool uncheckDuringSecondCell;
  double firstHeight;   // B2, 10 points
  double secondHeight;  // C2, 20 points
};

void PrintTo(const SurveyCase& c, std::ostream* os) {
  *os << c.name;
}

class FontSurveyTest : public TableRunTest, public ::testing::WithParamInterface<SurveyCase> {};

TEST_P(FontSurveyTest, TextHeightsFollowTheLargestFont) {
  const SurveyCase& c = GetParam();
  port.checks["CBXFontSize"] = true;
  sizeGrid(2, 2, 1, 2, 50.0, 20.0);  // 100 × 20 points into 100 × 100: base 1 × 8 × 0.8
  Font ten, twenty;
  ten.size = 10;
  twenty.size = 20;
  sheet->setValue({2, 2}, std::u16string(u"a"));
  sheet->setFont({2, 2}, ten);
  sheet->setValue({2, 3}, std::u16string(u"b"));
  sheet->setFont({2, 3}, twenty);
  if (c.failingSizeRead) sheetHooks->raiseOn("Font", "Size", When::nth(c.failingSizeRead));
  if (c.uncheckDuringSecondCell) {
    // Unchecked while B2 is read, after the survey: B2's ratio is taken without it.
    sheetHooks->runOn("Range", "Text", When::nth(1),
                      [this] { port.checks["CBXFontSize"] = false; });
  }
  select(Area{2, 2, 2, 3});
  pick(0, 100, 100, 0);
  run();

  auto texts = mtexts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_DOUBLE_EQ(texts[0]->text.height, c.firstHeight);
  EXPECT_DOUBLE_EQ(texts[1]->text.height, c.secondHeight);
  // The survey's two status messages come before the drawing's two.
  EXPECT_EQ(port.eventsOf("status"),
            (std::vector<std::string>{"正在分析整个表格文字...", "分析整个表格文字完成.",
                                      "正在制表...", "完成制表."}));
}

// With a largest size of 20, B2 gets 10 / 20 × 6.4 = 3.2. When read 3 fails, C2's 20 is lost, the
// largest becomes 10, C2 gets 2 × 6.4 = 12.8 and B2 gets 6.4. When read 5 fails, C2's own size is
// lost and its ratio is 1. When read 4 fails, B2's size is lost and its ratio is 1.
INSTANTIATE_TEST_SUITE_P(
    Sizes, FontSurveyTest,
    ::testing::Values(SurveyCase{"HalfForHalfTheSize", 0, false, 3.2, 6.4},
                      SurveyCase{"UnreadableSizeInTheSurvey", 3, false, 6.4, 12.8},
                      SurveyCase{"UnreadableSizeOfTheLargeCell", 5, false, 3.2, 6.4},
                      SurveyCase{"UnreadableSizeOfTheSmallCell", 4, false, 6.4, 6.4},
                      SurveyCase{"OptionReadAgainForEachCell", 0, true, 6.4, 6.4}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(TextTest, WithoutTheFontSizeOptionNoSurveyIsMadeAndAllTextsHaveTheBaseHeight) {
  sizeGrid(2, 2, 1, 2, 50.0, 20.0);
  Font ten;
  ten.size = 10;
  sheet->setValue({2, 2}, std::u16string(u"a"));
  sheet->setFont({2, 2}, ten);
  sheet->setValue({2, 3}, std::u16string(u"b"));
  select(Area{2, 2, 2, 3});
  pick(0, 100, 100, 0);
  run();

  // The selection's (its cells differ), then one per captured cell.
  EXPECT_EQ(sheetCalls("Font.Size"), 3u);
  ASSERT_EQ(mtexts().size(), 2u);
  // C2 keeps the default font, yet both texts get the base 6.4, because no ratio applies without
  // the option.
  EXPECT_DOUBLE_EQ(mtexts()[0]->text.height, 6.4);
  EXPECT_DOUBLE_EQ(mtexts()[1]->text.height, 6.4);
  // Only the drawing's two status messages appear, since no survey runs.
  EXPECT_EQ(port.eventsOf("status"), (std::vector<std::string>{"正在制表...", "完成制表."}));
}

}  // namespace
}  // namespace gw::excel2cad::testing
