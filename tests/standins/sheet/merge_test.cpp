/*
 * Checks merged areas through the sheet model and the Range members MergeArea, MergeCells, Merge
 * and UnMerge. The tests cover which area a cell or range reports, how width and height span a
 * merged area, how merging treats values and overlapping areas, and merging row by row with
 * Across.
 */
#include <gtest/gtest.h>

#include "sheet_fixture.h"

namespace gw::sheet {
namespace {

using Merge = SheetTest;

TEST_F(Merge, MergeAreaOfMergedAndUnmergedCells) {
  sheet->merge({3, 2, 4, 4});  // B3:D4
  EXPECT_EQ(range("C4").get("MergeArea").get("Address").toUtf8(), "$B$3:$D$4");
  EXPECT_EQ(range("B3").get("MergeArea").get("Address").toUtf8(), "$B$3:$D$4");
  EXPECT_EQ(range("C4:F9").get("MergeArea").get("Address").toUtf8(), "$B$3:$D$4")
      << "first cell counts";
  // A cell outside any merged area is its own MergeArea.
  EXPECT_EQ(range("E4").get("MergeArea").get("Address").toUtf8(), "$E$4");
  // A range whose first cell is unmerged reports just that cell.
  EXPECT_EQ(range("A1:B2").get("MergeArea").get("Address").toUtf8(), "$A$1");
}

TEST_F(Merge, WidthAndHeightOfAMergedAreaSpanAllItsColumnsAndRows) {
  sheet->setColumnWidth(3, 30.0);
  sheet->setRowHeight(4, 22.5);
  sheet->merge({3, 2, 4, 4});
  Variant area = range("C3").get("MergeArea");
  // Columns B and D keep the default 48 points and C is 30; rows 3 and 4 are 15 and 22.5.
  EXPECT_EQ(area.get("Width").toDouble(), 48.0 + 30.0 + 48.0);
  EXPECT_EQ(area.get("Height").toDouble(), 15.0 + 22.5);
  // The Width of a single cell stays the width of its own column.
  EXPECT_EQ(range("C3").get("Width").toDouble(), 30.0);
}

TEST_F(Merge, MergeCellsReadsTrueFalseOrNull) {
  sheet->merge({3, 2, 4, 4});
  EXPECT_TRUE(range("B3:D4").get("MergeCells").toBool());
  EXPECT_TRUE(range("C4").get("MergeCells").toBool());
  EXPECT_FALSE(range("E3:F4").get("MergeCells").toBool());
  // B3:E4 is only partly merged, so MergeCells has no single value.
  EXPECT_TRUE(range("B3:E4").get("MergeCells").isEmpty());
  sheet->merge({3, 5, 4, 6});
  EXPECT_TRUE(range("B3:F4").get("MergeCells").toBool()) << "two merged areas cover it";
}

TEST_F(Merge, MergingKeepsTheTopLeftValueAndSwallowsOverlaps) {
  sheet->setValue({3, 2}, std::u16string(u"kept"));
  sheet->setValue({4, 3}, 2.0);
  range("B3:C4").call("Merge");
  EXPECT_EQ(range("B3").get("Value").toUtf8(), "kept");
  // Merging empties every cell except the top-left one.
  EXPECT_TRUE(range("C4").get("Value").isEmpty());
  range("C4:E4").put("MergeCells", Variant(true));  // overlaps B3:C4
  ASSERT_EQ(sheet->mergedAreas().size(), 1u);
  // C4:E4 meets B3:C4, so the new area grows to their union, B3:E4.
  EXPECT_EQ(sheet->mergedAreas().front(), (Area{3, 2, 4, 5}));
  // UnMerge called from any cell inside removes the whole area.
  range("D4").call("UnMerge");
  EXPECT_TRUE(sheet->mergedAreas().empty());
  EXPECT_EQ(range("C4").get("MergeArea").get("Address").toUtf8(), "$C$4");
}

TEST_F(Merge, AcrossMergesEachRow) {
  range("B3:D5").call("Merge", {named("Across", true)});
  // One area per row: B3:D3, B4:D4 and B5:D5.
  ASSERT_EQ(sheet->mergedAreas().size(), 3u);
  EXPECT_EQ(range("D5").get("MergeArea").get("Address").toUtf8(), "$B$5:$D$5");
  range("B3:D5").put("MergeCells", Variant(false));
  EXPECT_TRUE(sheet->mergedAreas().empty());
  range("B3").call("Merge");
  EXPECT_TRUE(sheet->mergedAreas().empty()) << "a single cell is no merged area";
}

}  // namespace
}  // namespace gw::sheet
