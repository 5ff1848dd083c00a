/*
 * Checks that ColumnWidth reads and writes character widths over every column of a range, that
 * Width sums points, that differing columns read empty and that out-of-range widths throw.
 */
#include <gtest/gtest.h>

#include "sheet_fixture.h"

namespace gw::sheet {
namespace {

using ColumnWidth = SheetTest;

TEST_F(ColumnWidth, ReadsAndWritesCharactersOverColumns) {
  EXPECT_DOUBLE_EQ(range("B3").get("ColumnWidth").toDouble(), 8.43);
  range("B3:C3").put("ColumnWidth", Variant(10.0));
  EXPECT_EQ(sheet->columnWidth(2), 56.25);
  EXPECT_EQ(sheet->columnWidth(3), 56.25);
  EXPECT_EQ(sheet->columnWidth(4), 48.0);
  // Width adds columns B and C: 56.25 + 56.25.
  EXPECT_EQ(range("B1:C1").get("Width").toDouble(), 112.5);
  EXPECT_DOUBLE_EQ(active.get("Columns", {"B:C"}).get("ColumnWidth").toDouble(), 10.0);
  EXPECT_TRUE(range("B1:D1").get("ColumnWidth").isEmpty());  // columns differ
  EXPECT_THROW(range("B3").put("ColumnWidth", Variant(256.0)), AutomationError);
  EXPECT_THROW(range("B3").put("ColumnWidth", Variant(-1.0)), AutomationError);
}

}  // namespace
}  // namespace gw::sheet
