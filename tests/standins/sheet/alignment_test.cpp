/*
 * Checks HorizontalAlignment and VerticalAlignment on ranges of the SheetTest fixture. A write
 * reaches each cell of the range, and a read gives the shared code, or Null when the cells differ.
 * Codes outside a property's own set raise and leave the cells as they were. On whole rows only
 * stored cells change, and no cell is created.
 */
#include <gtest/gtest.h>

#include "sheet_fixture.h"

namespace gw::sheet {
namespace {

using Alignment = SheetTest;

TEST_F(Alignment, DefaultsAreGeneralAndBottom) {
  EXPECT_EQ(range("B3").get("HorizontalAlignment").toInt32(), xlGeneral);
  EXPECT_EQ(range("B3").get("VerticalAlignment").toInt32(), xlBottom);
}

TEST_F(Alignment, EveryCodeRoundTripsAndWritesReachEveryCell) {
  for (int code : {xlGeneral, xlLeft, xlCenter, xlRight, xlFill, xlJustify, xlCenterAcrossSelection,
                   xlDistributed}) {
    range("B3:C4").put("HorizontalAlignment", Variant(std::int32_t{code}));
    EXPECT_EQ(range("B3:C4").get("HorizontalAlignment").toInt32(), code);
    // CellRef is {row, column}, so {4, 3} is C4, the range's far corner, showing the write reached
    // past its first cell.
    EXPECT_EQ(sheet->format({4, 3}).horizontalAlignment, code);
  }
  for (int code : {xlTop, xlCenter, xlBottom, xlJustify, xlDistributed}) {
    range("B3:C4").put("VerticalAlignment", Variant(std::int32_t{code}));
    EXPECT_EQ(range("C4").get("VerticalAlignment").toInt32(), code);
  }
}

// B3 right-aligned beside B4 at General reads Null. xlTop is no horizontal code, xlLeft no
// vertical one, and 0 is neither. The last check shows the failed writes left B3 unchanged.
TEST_F(Alignment, MixedCellsReadNullAndBadCodesRaise) {
  sheet->setHorizontalAlignment({3, 2}, xlRight);
  EXPECT_TRUE(range("B3:B4").get("HorizontalAlignment").isEmpty());
  EXPECT_EQ(range("B4:C4").get("HorizontalAlignment").toInt32(), xlGeneral);
  EXPECT_THROW(range("B3").put("HorizontalAlignment", Variant(std::int32_t{xlTop})),
               AutomationError);
  EXPECT_THROW(range("B3").put("VerticalAlignment", Variant(std::int32_t{xlLeft})),
               AutomationError);
  EXPECT_THROW(range("B3").put("VerticalAlignment", Variant(std::int32_t{0})), AutomationError);
  EXPECT_EQ(sheet->format({3, 2}).horizontalAlignment, xlRight);
}

// Column 900 lies far from anything touched before, yet the row write reaches it. The stored-cell
// count shows no cell of row 7 was created.
TEST_F(Alignment, WholeRowsChangeTheirStoredCells) {
  sheet->setValue({7, 2}, 1.0);
  sheet->setValue({7, 900}, 2.0);
  active.get("Rows", {7}).put("HorizontalAlignment", Variant(std::int32_t{xlCenter}));
  EXPECT_EQ(sheet->format({7, 900}).horizontalAlignment, xlCenter);
  EXPECT_EQ(sheet->format({7, 2}).horizontalAlignment, xlCenter);
  EXPECT_TRUE(active.get("Rows", {7}).get("HorizontalAlignment").isEmpty())
      << "the row's unstored cells are still General";
  EXPECT_EQ(sheet->storedCellCount(), 2u);
}

}  // namespace
}  // namespace gw::sheet
