/*
 * Checks how a selection or range reports its address, cell count, rows, columns, items and size
 * in points, starting from a fixture that widens columns C and D, heightens row 4 and selects
 * B3:D5. Each width or height is a sum over the columns or rows the range spans. So every expected
 * number is built from the sizes SetUp gives plus untouched lines, which the sums show at 48 per
 * column and 15 per row. Further tests cover several areas, reading and writing RowHeight,
 * selecting on a sheet that is not active, and the used range.
 */
#include <gtest/gtest.h>

#include "sheet_fixture.h"

namespace gw::sheet {
namespace {

// SetUp runs after SheetTest's members exist, so sheet is ready; each Area lists first row, first
// column, last row, last column, which is why {3, 2, 5, 4} is B3:D5.
class SelectionGeometry : public SheetTest {
 protected:
  void SetUp() override {
    sheet->setColumnWidth(3, 60.0);  // C
    sheet->setColumnWidth(4, 30.0);  // D
    sheet->setRowHeight(4, 20.25);
    sheet->select({Area{3, 2, 5, 4}});  // B3:D5
  }
};

// Rows and Columns keep the selection's top-left corner, so both report row 3 and column 2; Left
// is column A's 48 and Top is rows 1 and 2 at 15 each.
TEST_F(SelectionGeometry, TheSelectionSeenAsRowsAndColumns) {
  Variant selection = program.get("Selection");
  EXPECT_EQ(selection.get("Address").toUtf8(), "$B$3:$D$5");
  EXPECT_EQ(selection.get("Count").toInt32(), 9);
  EXPECT_EQ(selection.get("Columns").get("Count").toInt32(), 3);
  EXPECT_EQ(selection.get("Rows").get("Count").toInt32(), 3);
  EXPECT_EQ(selection.get("Rows").get("Column").toInt32(), 2);
  EXPECT_EQ(selection.get("Rows").get("Row").toInt32(), 3);
  EXPECT_EQ(selection.get("Columns").get("Column").toInt32(), 2);
  EXPECT_EQ(selection.get("Width").toDouble(), 48.0 + 60.0 + 30.0);
  EXPECT_EQ(selection.get("Height").toDouble(), 15.0 + 20.25 + 15.0);
  EXPECT_EQ(selection.get("Left").toDouble(), 48.0);
  EXPECT_EQ(selection.get("Top").toDouble(), 30.0);
}

// Item on Rows or Columns counts from 1 within the selection, while Cells and Item with two
// indexes count rows then columns from B3, so (2, 3) lands on D4.
TEST_F(SelectionGeometry, ItemsOfRowsColumnsAndCells) {
  Variant selection = program.get("Selection");
  Variant secondRow = selection.get("Rows").get("Item", {2});
  EXPECT_EQ(secondRow.get("Address").toUtf8(), "$B$4:$D$4");
  EXPECT_EQ(secondRow.get("Height").toDouble(), 20.25);
  Variant thirdColumn = selection.get("Columns").call("Item", {3});
  EXPECT_EQ(thirdColumn.get("Address").toUtf8(), "$D$3:$D$5");
  EXPECT_EQ(thirdColumn.get("Width").toDouble(), 30.0);
  EXPECT_EQ(selection.get("Columns", {2}).get("Address").toUtf8(), "$C$3:$C$5");
  EXPECT_EQ(selection.get("Cells", {2, 3}).get("Address").toUtf8(), "$D$4");
  // Member names match regardless of case, as the lower-case "item" shows.
  EXPECT_EQ(selection.get("item", {1, 1}).get("Address").toUtf8(), "$B$3");
  // A single index runs across each row first: 1 to 3 are B3:D3, 4 is B4, 5 is C4.
  EXPECT_EQ(selection.get("Item", {5}).get("Address").toUtf8(), "$C$4");     // row by row
  EXPECT_EQ(selection.get("Item", {4, 4}).get("Address").toUtf8(), "$E$6");  // outside is fine
  // Index 0 is below the first item, so the read raises.
  EXPECT_THROW(selection.get("Item", {0, 1}), AutomationError);
}

// With two areas, Address lists both and Count adds their cells (9 + 1), but Rows and Width come
// from the first area only, B3:D5 at 48 + 60 + 30.
TEST_F(SelectionGeometry, SeveralAreasCountTheirCellsButMeasureTheFirst) {
  sheet->select({Area{3, 2, 5, 4}, Area{8, 1, 8, 1}});
  Variant selection = program.get("Selection");
  EXPECT_EQ(selection.get("Address").toUtf8(), "$B$3:$D$5,$A$8");
  EXPECT_EQ(selection.get("Count").toInt32(), 10);
  EXPECT_EQ(selection.get("Rows").get("Count").toInt32(), 3);
  EXPECT_EQ(selection.get("Width").toDouble(), 138.0);
}

TEST_F(SelectionGeometry, WidthOfRangesSpanningSeveralColumns) {
  // A hidden column adds zero width, so C1:F1 is 60 + 30 + 0 + 48; A1:XFD1 takes kMaxColumns
  // defaults, drops the three for C, D and E, then adds 60 and 30.
  sheet->setColumnHidden(5, true);  // E
  struct Case {
    const char* address;
    double width;
  } cases[] = {
      {"A1", 48.0},     {"C1", 60.0},
      {"B2:D2", 138.0}, {"C1:F1", 60.0 + 30.0 + 0.0 + 48.0},
      {"D:D", 30.0},    {"A1:XFD1", 48.0 * kMaxColumns - 48.0 * 3 + 60.0 + 30.0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(range(c.address).get("Width").toDouble(), c.width) << c.address;
  EXPECT_EQ(active.get("Rows", {"3:5"}).get("Height").toDouble(), 50.25);
  // A whole column is as tall as every row: kMaxRows at 15, plus the 5.25 that row 4's 20.25 adds
  // over the default.
  EXPECT_EQ(active.get("Columns", {"A:A"}).get("Height").toDouble(), 15.0 * kMaxRows + 5.25);
}

// Writing RowHeight through the selected row 7 marks only row 7 as custom, leaves rows 6 and 8 at
// 15, and the active cell sits at A7.
TEST_F(SelectionGeometry, SelectedRowsTakeANewHeight) {
  active.get("Rows", {"7:7"}).call("select");
  Variant selection = program.get("Selection");
  EXPECT_EQ(selection.get("Address").toUtf8(), "$7:$7");
  selection.put("RowHeight", Variant(45.0));
  EXPECT_EQ(sheet->rowHeight(7), 45.0);
  EXPECT_TRUE(sheet->rowHeightCustom(7));
  EXPECT_EQ(sheet->rowHeight(6), 15.0);
  EXPECT_EQ(sheet->rowHeight(8), 15.0);
  EXPECT_EQ(range("A7").get("Height").toDouble(), 45.0);
  EXPECT_EQ(sheet->selection().activeCell, (CellRef{7, 1}));
}

// RowHeight reads empty while the rows differ (row 4 is 20.25, rows 3 and 5 are 15) and one value
// once a write makes them agree.
TEST_F(SelectionGeometry, RowHeightReadsNullWhenRowsDiffer) {
  EXPECT_EQ(range("A4").get("RowHeight").toDouble(), 20.25);
  EXPECT_TRUE(range("A3:A5").get("RowHeight").isEmpty());
  range("A3:A5").put("RowHeight", Variant(12.0));
  EXPECT_EQ(range("B3:B5").get("RowHeight").toDouble(), 12.0);
  EXPECT_THROW(range("A3").put("RowHeight", Variant(410.0)), AutomationError);
  EXPECT_THROW(range("A3").put("RowHeight", Variant(-1.0)), AutomationError);
  active.get("Columns", {"A:A"}).put("RowHeight", Variant(18.0));  // every row
  EXPECT_EQ(sheet->rowHeight(kMaxRows), 18.0);
  EXPECT_EQ(range("A:A").get("RowHeight").toDouble(), 18.0);
}

// range() goes through the active Variant taken when the fixture was built, which stays Sheet1
// even after Sheet2 is activated; a failed Select leaves the selection at B3:D5.
TEST_F(SelectionGeometry, SelectingOnAnInactiveSheetRaises) {
  Variant second = program.get("ActiveWorkbook").get("Worksheets", {"Sheet2"});
  EXPECT_THROW(second.get("Range", {"A1"}).call("Select"), AutomationError);
  EXPECT_EQ(program.get("Selection").get("Address").toUtf8(), "$B$3:$D$5");
  second.call("Activate");
  second.get("Range", {"C2"}).call("Select");
  EXPECT_EQ(program.get("Selection").get("Address").toUtf8(), "$C$2");
  EXPECT_EQ(program.get("ActiveSheet").get("Name").toUtf8(), "Sheet2");
  EXPECT_THROW(range("A1").call("Select"), AutomationError) << "Sheet1 is no longer active";
}

TEST_F(SheetTest, TheUsedRangeHoldsValuesFormatsAndMergesButNotBlankCells) {
  auto used = [&] { return program.get("ActiveSheet").get("UsedRange").get("Address").toUtf8(); };
  EXPECT_EQ(used(), "$A$1");  // an empty sheet, as the spreadsheet reports it
  sheet->cell({40, 40});      // stored, but blank in the default format
  EXPECT_EQ(used(), "$A$1");
  sheet->setValue({3, 2}, 1.0);
  EXPECT_EQ(used(), "$B$3");
  sheet->setHorizontalAlignment({5, 4}, xlCenter);  // a format without a value
  // The merge C2:F2 lifts the top to row 2 and reaches column F, the alignment at D5 pulls the
  // bottom to row 5, and B3's value keeps column B, giving B2:F5 over four rows.
  sheet->merge({2, 3, 2, 6});
  EXPECT_EQ(used(), "$B$2:$F$5");
  EXPECT_EQ(program.get("ActiveSheet").get("UsedRange").get("Rows").get("Count").toInt32(), 4);
}

}  // namespace
}  // namespace gw::sheet
