#include "cad2excel/sheet_output.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "automation/conversion_error.h"
#include "platform/codepage936.h"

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
  EXPECT_EQ(CellOf(text, 3, 4, 5), (SheetCell{3, 5}));
  text.Row = 1;
  EXPECT_EQ(CellOf(text, 3, 4, 5), (SheetCell{7, 5}));
  EXPECT_THROW(CellOf(text, 2147483647, 1, 5), run::ConversionError);
}

TEST(SheetOutput, TableRangeAddress) {
  EXPECT_EQ(TableRangeAddress(2, 3, TableSize{4, 5}), "B3:E7");
  EXPECT_EQ(TableRangeAddress(1, 1, TableSize{2, 3}), "A1:B3");
  EXPECT_EQ(TableRangeAddress(26, 10, TableSize{2, 1}), "Z10:AA10");
}

TEST(SheetOutput, CellTextLosesItsMarkersInTheSystemCodePage) {
  FormatRunTable runs;
  runs[5] = FormatRun{2, 9, 9};  // left from the previous cell
  EXPECT_EQ(CellText(toCp936(u"面积m\u0001\u000101"
                             u"2"),
                     runs),
            toCp936(u"面积m2"));
  EXPECT_EQ(runs[0], (FormatRun{0, 4, 1}));
  EXPECT_TRUE(runs[1].isFree());
  EXPECT_TRUE(runs[5].isFree());
}

}  // namespace
}  // namespace gw::cad2excel
