/*
 * Tests the self-contained helpers of the sheet output. These are the alignment value for each
 * drop-down index, the mapping of a drawn text's row and column to a sheet cell, and range
 * addresses. It also covers CellText, which strips marker characters from a captured text and
 * rewrites the shared FormatRunTable to match the shortened text.
 */
#include "cad2excel/sheet_output.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "automation/conversion_error.h"

namespace gw::cad2excel {
namespace {

TEST(SheetOutput, AlignmentValuesOfTheDropDownEntries) {
  EXPECT_EQ(HorizontalAlignmentValue(0), -4131);
  EXPECT_EQ(HorizontalAlignmentValue(1), -4108);
  EXPECT_EQ(HorizontalAlignmentValue(2), -4152);
  EXPECT_EQ(VerticalAlignmentValue(0), -4160);
  EXPECT_EQ(VerticalAlignmentValue(1), -4108);
  EXPECT_EQ(VerticalAlignmentValue(2), -4107);
  // No entry chosen: the lists' design entries.
  EXPECT_EQ(HorizontalAlignmentValue(-1), -4131);
  EXPECT_EQ(VerticalAlignmentValue(-1), -4108);
}

TEST(SheetOutput, HighestDrawingRowLandsOnTheStartRow) {
  TACADTextitem text;
  text.Col = 2;
  text.Row = 5;  // the highest of 5 rows
  // Rows count from the lowest drawing row. With start row 3 and 5 rows, row 5 maps to 3 and row 1
  // to 3 + (5 − 1) = 7, and column 2 with start column 4 gives 4 + 2 − 1 = 5.
  EXPECT_EQ(CellOf(text, 3, 4, 5), (SheetCell{3, 5}));
  text.Row = 1;
  EXPECT_EQ(CellOf(text, 3, 4, 5), (SheetCell{7, 5}));
  // A start row at the int32 maximum cannot take the four further rows, so the call throws instead
  // of wrapping.
  EXPECT_THROW(CellOf(text, 2147483647, 1, 5), automation::ConversionError);
}

TEST(SheetOutput, TableRangeAddress) {
  EXPECT_EQ(TableRangeAddress(2, 3, TableSize{4, 5}), "B3:E7");
  EXPECT_EQ(TableRangeAddress(1, 1, TableSize{2, 3}), "A1:B3");
  // Column 26 is Z, and a second column crosses to AA.
  EXPECT_EQ(TableRangeAddress(26, 10, TableSize{2, 1}), "Z10:AA10");
}

TEST(SheetOutput, CellTextLosesItsMarkers) {
  FormatRunTable runs;
  // A stale entry in a slot beyond the new runs has to be freed by the call.
  runs[5] = FormatRun{2, 9, 9};  // left from the previous cell
  TACADTextitem captured;
  captured.Text =
      u"面积m\u0001\u000101"
      u"2";
  EXPECT_EQ(CellText(captured, runs), u"面积m2");
  EXPECT_EQ(runs[0], (FormatRun{0, 4, 1}));
  EXPECT_TRUE(runs[1].isFree());
  EXPECT_TRUE(runs[5].isFree());
}

// Runs of the format codes come first and move with the markers taken out before them.
TEST(SheetOutput, CodeRunsAndMarkerRunsTogether) {
  // The run given with the text covers the codes and must shrink and shift with the markers
  // removed ahead of it.
  FormatRunTable runs;
  TACADTextitem captured;
  captured.Text = u"\u0003\u000302ab c\u00B2";
  captured.Runs = {FormatRun{0, 9, 1}};
  EXPECT_EQ(CellText(captured, runs), u"ab c\u00B2");
  EXPECT_EQ(runs[0], (FormatRun{0, 5, 1}));
  EXPECT_EQ(runs[1], (FormatRun{2, 1, 2}));
  EXPECT_TRUE(runs[2].isFree());
}

}  // namespace
}  // namespace gw::cad2excel
