/*
 * Checks the text model and the AutoFit built on it. characterWidthPx and textWidthPx give pixel
 * widths per character and per run, and lineHeightPoints gives the height of a line. Column
 * AutoFit takes the widest displayed text among the range's cells plus 5 px; row AutoFit takes the
 * tallest cell. Both store the result in points at 0.75 pt per pixel. Merged cells and cells
 * outside the range are ignored, and only whole rows or columns may be fitted.
 */
#include <gtest/gtest.h>

#include "sheet_fixture.h"
#include "standins/sheet/text_metrics.h"

namespace gw::sheet {
namespace {

// Digits and most Latin letters take 7 px at 11 pt, CJK and full-width forms 15 px. At 22 pt a
// digit takes 15 px and a CJK character 29, so widths are not simply doubled.
TEST(TextMetrics, AdvancesOfTheModelAt11Points) {
  struct Case {
    char32_t c;
    int px;
  } cases[] = {{U'0', 7}, {U'9', 7},       {U'a', 7},       {U'W', 8},      {U' ', 3},
               {U'.', 4}, {U'\u4E2D', 15}, {U'\uFF21', 15}, {U'\u00E9', 7}, {U'\U00020000', 15}};
  for (const auto& c : cases) EXPECT_EQ(characterWidthPx(c.c, 11.0), c.px) << std::uint32_t(c.c);
  EXPECT_EQ(characterWidthPx(U'0', 22.0), 15);
  // Each run uses its own font; an empty Font measures as 11 pt.
  EXPECT_EQ(textWidthPx({{u"12", {}}, {u"\u4E2D", Font{.size = 22.0}}}), 7 + 7 + 29);
  EXPECT_EQ(textWidthPx({{u"abc\nW", {}}}), 21) << "the widest line counts";
  EXPECT_EQ(textWidthPx({{u"\U00020000", {}}}), 15) << "a surrogate pair is one character";
  EXPECT_EQ(lineHeightPoints(11.0), 15.0);
  EXPECT_EQ(lineHeightPoints(20.0), 27.75);
  EXPECT_EQ(lineHeightPoints(8.0), 11.25);
}

using AutoFit = SheetTest;

TEST_F(AutoFit, ColumnsTakeTheirWidestDisplayedText) {
  sheet->setValue({1, 2}, std::u16string(u"Hello"));                     // 36 px
  sheet->setValue({2, 2}, std::u16string(u"\u4E2D\u6587"));              // 30 px
  sheet->setValue({1, 3}, 12345678901.0);                                // 11 digits, 77 px
  sheet->setValue({1, 4}, std::u16string(u"\u4E2D\u6587\u4E2D\u6587"));  // 60 px
  sheet->setColumnWidth(5, 100.0);                                       // E stays: nothing in it
  active.get("Columns", {"B:E"}).call("AutoFit");
  EXPECT_EQ(sheet->columnWidth(2), 30.75);  // trunc(41/7·256)/256 → 41 px
  EXPECT_EQ(sheet->columnWidth(3), 61.5);   // 82 px
  EXPECT_EQ(sheet->columnWidth(4), 48.75);  // 65 px
  EXPECT_EQ(sheet->columnWidth(5), 100.0);
}

// The 22 pt run sets the line height: 40 px, which is 30 pt.
TEST_F(AutoFit, RunsInOtherSizesWidenAndHeightenTheirCell) {
  sheet->setRichText({3, 2}, {{u"m", {}}, {u"2", Font{.size = 22.0}}});
  range("B3").get("Columns").call("AutoFit");
  EXPECT_EQ(sheet->columnWidth(2), 20.25);  // 7 + 15 px of text → 27 px
  range("B3").get("Rows").call("AutoFit");
  EXPECT_EQ(sheet->rowHeight(3), 30.0);  // 22 pt line: 40 px
}

// Only B3's "ab" counts, because B1 lies outside the range and B4 is merged with C4.
TEST_F(AutoFit, OnlyTheRangesCellsCountAndMergedCellsAreLeftOut) {
  sheet->setValue({1, 2}, std::u16string(u"a long text outside the range"));
  sheet->setValue({3, 2}, std::u16string(u"ab"));
  sheet->setValue({4, 2}, std::u16string(u"a long merged text"));
  sheet->merge({4, 2, 4, 3});
  range("B3:B5").get("Columns").call("AutoFit");
  EXPECT_EQ(sheet->columnWidth(2), 14.25);  // "ab": 14 px → 19 px
}

// Row 2 follows its 20 pt cell and row 3 stacks three wrapped 11 pt lines (3 × 15 = 45 pt). Rows 5
// and 6 hold no value and fall back to 15 pt, whatever height or font they had. Fitted heights are
// not marked custom.
TEST_F(AutoFit, RowsTakeTheirTallestCell) {
  sheet->setValue({2, 1}, std::u16string(u"x"));
  sheet->setFont({2, 1}, Font{.size = 20.0});
  sheet->setValue({2, 2}, std::u16string(u"y"));
  sheet->setValue({3, 1}, std::u16string(u"a\nb\nc"));
  sheet->setWrapText({3, 1}, true);
  sheet->setValue({4, 1}, std::u16string(u"a\nb"));  // not wrapped: one line
  sheet->setRowHeight(5, 40.0);                      // empty: back to the default
  sheet->setFont({6, 1}, Font{.size = 30.0});        // formatted but empty
  active.get("Rows", {"2:6"}).call("AutoFit");
  EXPECT_EQ(sheet->rowHeight(2), 27.75);
  EXPECT_EQ(sheet->rowHeight(3), 45.0);
  EXPECT_EQ(sheet->rowHeight(4), 15.0);
  EXPECT_EQ(sheet->rowHeight(5), 15.0);
  EXPECT_EQ(sheet->rowHeight(6), 15.0);
  EXPECT_FALSE(sheet->rowHeightCustom(2));
  EXPECT_FALSE(sheet->rowHeightCustom(5));
}

// Row 9 and column C are fitted as ranges in their own right. A1:B2 is neither whole rows nor
// whole columns, so it raises.
TEST_F(AutoFit, WholeRowsOrColumnsFitThemselvesAndOtherRangesRaise) {
  sheet->setValue({9, 3}, std::u16string(u"abcdefghij"));  // 70 px
  sheet->setFont({9, 3}, Font{.size = 20.0});
  range("9:9").call("AutoFit");
  EXPECT_EQ(sheet->rowHeight(9), 27.75);
  range("C:C").call("AutoFit");
  EXPECT_EQ(sheet->columnWidth(3), 93.75);  // 20 pt letters are 12 px: (120 + 5) px
  EXPECT_THROW(range("A1:B2").call("AutoFit"), AutomationError);
}

}  // namespace
}  // namespace gw::sheet
