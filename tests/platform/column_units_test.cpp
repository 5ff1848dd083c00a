/*
 * Checks conversions between column widths stored in files, pixels, points and character counts,
 * requiring exact results in both directions.
 */
#include <gtest/gtest.h>

#include "platform/column_units.h"

namespace gw {
namespace {

TEST(ColumnUnits, FileWidthsToPixelsAndPoints) {
  struct Case {
    double fileWidth;
    int pixels;
  } cases[] = {{9.140625, 64}, {10.7109375, 75}, {13.7109375, 96}, {0.0, 0}, {1.7109375, 12}};
  for (const auto& c : cases) {
    EXPECT_EQ(pixelsFromFileWidth(c.fileWidth), c.pixels) << c.fileWidth;
    // Points are three quarters of pixels, so 64 pixels give exactly 48 points; EXPECT_EQ on
    // doubles leaves no room for rounding.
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
    EXPECT_EQ(charactersFromPoints(c.points), c.characters) << c.points;
  }
}

}  // namespace
}  // namespace gw
