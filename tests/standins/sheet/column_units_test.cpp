/*
 * Checks conversions between a column's stored file width, pixels, points and character widths,
 * and the ColumnWidth and Width members built on them. Each case is converted both ways, so every
 * conversion must round-trip exactly, not merely closely.
 */
#include <gtest/gtest.h>

#include "sheet_fixture.h"
#include "standins/sheet/column_units.h"

namespace gw::sheet {
namespace {

TEST(ColumnUnits, FileWidthsToPixelsAndPoints) {
  struct Case {
    double fileWidth;
    int pixels;
  } cases[] = {{9.140625, 64}, {10.7109375, 75}, {13.7109375, 96}, {0.0, 0}, {1.7109375, 12}};
  for (const auto& c : cases) {
    EXPECT_EQ(pixelsFromFileWidth(c.fileWidth), c.pixels) << c.fileWidth;
    // Points are three quarters of the pixels, e.g. 64 pixels give 48 points.
    EXPECT_EQ(pointsFromFileWidth(c.fileWidth), c.pixels * 0.75) << c.fileWidth;
    EXPECT_EQ(fileWidthFromPixels(c.pixels), c.fileWidth) << c.pixels;
  }
}

TEST(ColumnUnits, CharactersOfColumnWidth) {
  struct Case {
    double characters;
    double points;
  } cases[] = {{8.43, 48.0}, {10.0, 56.25}, {13.0, 72.0},   {0.0, 0.0},
               {1.0, 9.0},   {0.5, 4.5},    {255.0, 1342.5}};
  for (const auto& c : cases) {
    EXPECT_EQ(pointsFromCharacters(c.characters), c.points) << c.characters;
    // Reading back from points must give the very characters value, 8.43 included.
    EXPECT_EQ(charactersFromPoints(c.points), c.characters) << c.points;
  }
}

using ColumnWidth = SheetTest;

TEST_F(ColumnWidth, ReadsAndWritesCharactersOverColumns) {
  EXPECT_DOUBLE_EQ(range("B3").get("ColumnWidth").toDouble(), 8.43);
  range("B3:C3").put("ColumnWidth", Variant(10.0));
  // 10 characters set each column of the range to 56.25 points, while column D keeps the default
  // 48.
  EXPECT_EQ(sheet->columnWidth(2), 56.25);
  EXPECT_EQ(sheet->columnWidth(3), 56.25);
  EXPECT_EQ(sheet->columnWidth(4), 48.0);
  // Width sums both columns: 2 × 56.25.
  EXPECT_EQ(range("B1:C1").get("Width").toDouble(), 112.5);
  EXPECT_DOUBLE_EQ(active.get("Columns", {"B:C"}).get("ColumnWidth").toDouble(), 10.0);
  EXPECT_TRUE(range("B1:D1").get("ColumnWidth").isEmpty());  // columns differ
  EXPECT_THROW(range("B3").put("ColumnWidth", Variant(256.0)), AutomationError);
  EXPECT_THROW(range("B3").put("ColumnWidth", Variant(-1.0)), AutomationError);
}

}  // namespace
}  // namespace gw::sheet
