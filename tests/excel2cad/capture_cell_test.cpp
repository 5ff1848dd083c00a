// Reading the selection and single cells from the spreadsheet.
#include "excel2cad/capture_cell.h"

#include <gtest/gtest.h>

#include "automation/a1_address.h"
#include "excel2cad/selection_info.h"
#include "platform/automation.h"
#include "standins/sheet/standin_sheet.h"

namespace gw::excel2cad {
namespace {

// Columns B, C, D of 30, 40, 50 points; rows 3 to 6 of 12, 15, 18, 21 points; B3:D5 selected.
class CaptureCellTest : public ::testing::Test {
 protected:
  // Columns B to D are numbers 2 to 4; Area takes top, left, bottom, right, so {3, 2, 5, 4} is
  // B3:D5.
  CaptureCellTest() {
    app = sheet::Application::create();
    ws = app->addWorkbook(u"Book1")->addSheet(u"Sheet1");
    ws->setColumnWidth(2, 30.0);
    ws->setColumnWidth(3, 40.0);
    ws->setColumnWidth(4, 50.0);
    // Heights grow by 3 per row: row 3 is 12, row 4 is 15, row 5 is 18, row 6 is 21.
    for (std::int32_t r = 3; r <= 6; ++r) ws->setRowHeight(r, 12.0 + 3.0 * (r - 3));
    ws->select({sheet::Area{3, 2, 5, 4}});
    excel = app->asVariant();
  }

  // The selection is read again on every call, so a test that reselects before capturing sees the
  // new selection.
  TExcelCellItem capture(std::int32_t row, std::int32_t column, bool thick = false,
                         bool colour = false) {
    return CaptureCell(excel, row, column, ReadSelectionInfo(excel), thick, colour);
  }

  std::shared_ptr<sheet::Application> app;
  std::shared_ptr<sheet::Worksheet> ws;
  Variant excel;
};

TEST_F(CaptureCellTest, SelectionMetricsOfB3ToD5) {
  TExcelRangeInfo info = ReadSelectionInfo(excel);
  // 120 is 30 + 40 + 50 for the three selected columns and 45 is 12 + 15 + 18 for the three rows;
  // the last column 4 and last row 5 are the first plus the count minus one.
  EXPECT_EQ(info, (TExcelRangeInfo{2, 3, 3, 3, 120.0, 45.0}));
  EXPECT_EQ(info.LastColumn(), 4);
  EXPECT_EQ(info.LastRow(), 5);
}

TEST_F(CaptureCellTest, SingleCellIsItsOwnMergeAreaOffsetByTheCellsBeforeIt) {
  // Offsets run from the selection's top-left corner B3, so C4 sits past column B (30) and row 3
  // (12).
  TExcelCellItem c4 = capture(4, 3);
  EXPECT_EQ(c4.MergeAddress, "$C$4");
  EXPECT_EQ(c4.ColumnSpan, 1);
  EXPECT_DOUBLE_EQ(c4.Width, 40.0);
  EXPECT_DOUBLE_EQ(c4.Height, 15.0);
  EXPECT_DOUBLE_EQ(c4.OffsetX, 30.0);  // column B
  EXPECT_DOUBLE_EQ(c4.OffsetY, 12.0);  // row 3
}

TEST_F(CaptureCellTest, MergedAreaHasTheAreasGeometryAndTheSameOffsets) {
  // With C4:D5 merged, the width is 40 + 50 = 90 and the height is 15 + 18 = 33.
  ws->merge(sheet::Area{4, 3, 5, 4});
  TExcelCellItem c4 = capture(4, 3);
  EXPECT_EQ(c4.MergeAddress, "$C$4:$D$5");
  EXPECT_EQ(c4.ColumnSpan, 2);
  EXPECT_DOUBLE_EQ(c4.Width, 90.0);
  EXPECT_DOUBLE_EQ(c4.Height, 33.0);
  EXPECT_DOUBLE_EQ(c4.OffsetX, 30.0);
  EXPECT_DOUBLE_EQ(c4.OffsetY, 12.0);
  // Captured again from a later row of the area: the same area, the same rectangle.
  TExcelCellItem c5 = capture(5, 3);
  EXPECT_EQ(c5.MergeAddress, c4.MergeAddress);
  EXPECT_DOUBLE_EQ(c5.OffsetY, 12.0);
}

// Only the part of a merged area inside the selection B3:D5 counts, as one cell with the
// area's text, alignment and font.
TEST_F(CaptureCellTest, MergedAreaReachingOutOfTheSelectionIsCapturedAsItsPartInside) {
  // A2:C4 clipped to B3:C4 gives a width of 30 + 40 = 70 and a height of 12 + 15 = 27 at offset 0.
  // Text and alignment are set on A2, outside the selection, yet they still come through.
  ws->merge(sheet::Area{2, 1, 4, 3});  // A2:C4, from above and from the left
  ws->setValue({2, 1}, std::u16string(u"Area"));
  ws->setHorizontalAlignment({2, 1}, xlRight);
  TExcelCellItem b3 = capture(3, 2);
  EXPECT_EQ(b3.MergeAddress, "$B$3:$C$4");
  EXPECT_EQ(b3.ColumnSpan, 2);
  EXPECT_DOUBLE_EQ(b3.Width, 70.0);
  EXPECT_DOUBLE_EQ(b3.Height, 27.0);
  EXPECT_DOUBLE_EQ(b3.OffsetX, 0.0);
  EXPECT_DOUBLE_EQ(b3.OffsetY, 0.0);
  EXPECT_EQ(b3.Text, u"Area");
  EXPECT_EQ(b3.HorizontalAlignment, xlRight);
  EXPECT_EQ(capture(4, 2).MergeAddress, b3.MergeAddress);

  // D5:E6 clipped to the selection leaves only D5; its offsets are 30 + 40 = 70 and 12 + 15 = 27.
  ws->merge(sheet::Area{5, 4, 6, 5});  // D5:E6, past the last row and column
  TExcelCellItem d5 = capture(5, 4);
  EXPECT_EQ(d5.MergeAddress, "$D$5");
  EXPECT_EQ(d5.ColumnSpan, 1);
  EXPECT_DOUBLE_EQ(d5.Width, 50.0);
  EXPECT_DOUBLE_EQ(d5.Height, 18.0);
  EXPECT_DOUBLE_EQ(d5.OffsetX, 70.0);
  EXPECT_DOUBLE_EQ(d5.OffsetY, 27.0);
}

// A merge of whole rows or whole columns: its address comes without the missing letters or
// digits ("$6:$6", "$E:$E").
TEST_F(CaptureCellTest, WholeRowAndWholeColumnMergesAreCapturedCellToCell) {
  // Giving E a width of 60 lets the selection widen to B3:E6.
  ws->setColumnWidth(5, 60.0);
  const sheet::Area selection{3, 2, 6, 5};  // B3:E6
  const struct {
    const char* what;
    sheet::Area merged;
    std::int32_t row, column;
    const char* address;
    std::int32_t span;
    double width, height, offsetX, offsetY;
  } cases[] = {
      {"row 6", sheet::Area::wholeRows(6, 6), 6, 2, "$B$6:$E$6", 4, 180.0, 21.0, 0.0, 45.0},
      {"column E", sheet::Area::wholeColumns(5, 5), 3, 5, "$E$3:$E$6", 1, 60.0, 66.0, 120.0, 0.0},
  };
  // For row 6 the width is 30 + 40 + 50 + 60 = 180 and the offset is 12 + 15 + 18 = 45; for column
  // E the height is 12 + 15 + 18 + 21 = 66 and the offset is 120.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ws->merge(c.merged);
    // The selection is reset on each pass because the inner check selects the merged area itself.
    ws->select({selection});
    const TExcelCellItem item = capture(c.row, c.column);
    EXPECT_EQ(item.MergeAddress, c.address);
    EXPECT_EQ(item.ColumnSpan, c.span);
    EXPECT_DOUBLE_EQ(item.Width, c.width);
    EXPECT_DOUBLE_EQ(item.Height, c.height);
    EXPECT_DOUBLE_EQ(item.OffsetX, c.offsetX);
    EXPECT_DOUBLE_EQ(item.OffsetY, c.offsetY);

    // Selected exactly, the area itself is written out: $6:$6 is A6:XFD6.
    ws->select({c.merged});
    // The address is parsed back rather than compared as text; TCellArea takes left, top, right,
    // bottom.
    const TExcelCellItem whole = capture(c.merged.top, c.merged.left);
    EXPECT_EQ(
        automation::ParseAbsoluteAddress(whole.MergeAddress),
        (automation::TCellArea{c.merged.left, c.merged.top, c.merged.right, c.merged.bottom}));
    EXPECT_EQ(whole.ColumnSpan, c.merged.right - c.merged.left + 1);
    EXPECT_DOUBLE_EQ(whole.OffsetX, 0.0);
    EXPECT_DOUBLE_EQ(whole.OffsetY, 0.0);
    // Unmerging lets the next case start with no merge left over from this one.
    ws->unmerge(c.merged);
  }
}

TEST_F(CaptureCellTest, AlignmentsAreNormalisedToThePlacesTheDrawingUses) {
  // General horizontal alignment becomes left and justify vertical becomes centre, while right and
  // top pass through unchanged.
  ws->setHorizontalAlignment({3, 2}, xlGeneral);
  ws->setVerticalAlignment({3, 2}, xlJustify);
  ws->setHorizontalAlignment({3, 3}, xlRight);
  ws->setVerticalAlignment({3, 3}, xlTop);
  TExcelCellItem b3 = capture(3, 2);
  EXPECT_EQ(b3.HorizontalAlignment, xlLeft);
  EXPECT_EQ(b3.VerticalAlignment, xlCenter);
  TExcelCellItem c3 = capture(3, 3);
  EXPECT_EQ(c3.HorizontalAlignment, xlRight);
  EXPECT_EQ(c3.VerticalAlignment, xlTop);
}

TEST_F(CaptureCellTest, FontSizeRoundsHalfToEvenAndIsZeroWhenUnreadable) {
  // Half-way sizes go to the even neighbour: 10.5 gives 10 and 11.5 gives 12.
  const std::pair<double, std::int32_t> cases[] = {{10.5, 10}, {11.5, 12}, {9.0, 9}};
  for (auto [size, rounded] : cases) {
    sheet::Font font;
    font.size = size;
    ws->setFont({3, 2}, font);
    EXPECT_EQ(capture(3, 2).FontSize, rounded) << size;
  }
  // Once reading Font.Size always raises, the capture reports 0 instead of failing.
  app->hooks()->raiseOn("Font", "Size", When::always());
  EXPECT_EQ(capture(3, 2).FontSize, 0);
}

TEST_F(CaptureCellTest, TextIsTheDisplayedTextTrimmed) {
  // Text made only of blanks trims to empty, while the inner space of "数据 1" stays.
  ws->setValue({3, 2}, std::u16string(u"   "));
  EXPECT_EQ(capture(3, 2).Text, u"");
  ws->setValue({3, 2}, std::u16string(u"\t 数据 1 \r\n"));
  EXPECT_EQ(capture(3, 2).Text, u"数据 1");
}

TEST_F(CaptureCellTest, BordersGiveStylesAlwaysAndWeightsAndColoursByOption) {
  using sheet::BorderIndex;
  // Each border is given as line style, weight and colour index; only C4's top, left and
  // diagonal-up lines are set.
  ws->setBorder({4, 3}, BorderIndex::Top, {xlDash, xlMedium, 3});
  ws->setBorder({4, 3}, BorderIndex::Left, {xlContinuous, xlHairline, xlColorIndexAutomatic});
  ws->setBorder({4, 3}, BorderIndex::DiagonalUp, {xlDouble, xlThick, 10});

  // Without the two options only line styles are read; the weight class stays 0 and the colour
  // stays acByLayer.
  TExcelCellItem plain = capture(4, 3);
  EXPECT_EQ(plain.border(xlEdgeTop).LineStyle, xlDash);
  EXPECT_EQ(plain.border(xlEdgeTop).WeightClass, 0) << "not read without the option";
  EXPECT_EQ(plain.border(xlEdgeTop).Colour, acByLayer) << "not read without the option";
  EXPECT_FALSE(plain.border(xlEdgeRight).isDrawn());

  TExcelCellItem full = capture(4, 3, true, true);
  // Palette entries 3 (red) and 10 (008000) in the CAD colours that look like them.
  EXPECT_EQ(full.border(xlEdgeTop), (TCellBorder{xlDash, 1, 1}));
  // A hairline weight gives class 0, and an automatic colour gives acByLayer even with the colour
  // option on.
  EXPECT_EQ(full.border(xlEdgeLeft), (TCellBorder{xlContinuous, 0, acByLayer}));
  EXPECT_EQ(full.border(xlDiagonalUp), (TCellBorder{xlDouble, 2, 96}));
  EXPECT_EQ(full.border(xlEdgeBottom).Colour, acByLayer) << "no line has no colour";
}

}  // namespace
}  // namespace gw::excel2cad
