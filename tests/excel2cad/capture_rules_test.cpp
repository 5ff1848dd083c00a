// The value rules of the range capture that need no spreadsheet: weight classes, border colours,
// alignment normalisation, trimming and the merge-address lists.
#include <gtest/gtest.h>

#include "automation/conversion_error.h"
#include "excel2cad/capture_cell.h"
#include "excel2cad/cell_borders.h"
#include "excel2cad/cell_text.h"
#include "excel2cad/merge_lists.h"
#include "excel2cad/progress.h"

namespace gw::excel2cad {
namespace {

TEST(BorderWeightClassTest, MapsWeightsToClasses) {
  // Only xlMedium and xlThick give classes other than 0; every other value, unknown ones included,
  // falls to class 0.
  const std::pair<std::int32_t, std::int32_t> cases[] = {
      {xlThin, 0}, {xlMedium, 1}, {xlThick, 2}, {xlHairline, 0}, {0, 0}, {-4142, 0}, {3, 0}};
  for (auto [weight, weightClass] : cases) {
    EXPECT_EQ(BorderWeightClass(weight), weightClass) << "weight " << weight;
  }
}

// Colours are 24-bit with red in the low byte; black and white both map to CAD colour 7.
TEST(BorderCadColourTest, TheNearestCadColourOfTheSpreadsheetsColour) {
  struct Case {
    const char* name;
    std::int32_t color;  // red in the low byte
    std::int32_t cad;
  } cases[] = {
      {"black", 0x000000, 7},        {"white", 0xFFFFFF, 7}, {"red", 0x0000FF, 1},
      {"green", 0x00FF00, 3},        {"blue", 0xFF0000, 5},  {"mid grey", 0x808080, 8},
      {"theme blue", 0xC47244, 173},
  };
  for (const Case& c : cases) EXPECT_EQ(BorderCadColour(c.color), c.cad) << c.name;
  // Values below 0 or above 0xFFFFFF throw ConversionError rather than being clamped.
  EXPECT_THROW(BorderCadColour(-1), automation::ConversionError);
  EXPECT_THROW(BorderCadColour(0x1000000), automation::ConversionError);
}

TEST(AlignmentTest, HorizontalOnlyPlacesLeftCentreRight) {
  // Every value other than centre and right ends up left, so left, centre and right are the only
  // places the result can take.
  const std::pair<std::int32_t, std::int32_t> cases[] = {{1, xlLeft},  // general
                                                         {5, xlLeft},  // fill
                                                         {7, xlLeft},  // centre across selection
                                                         {xlDistributed, xlLeft},
                                                         {xlJustify, xlLeft},
                                                         {xlLeft, xlLeft},
                                                         {xlCenter, xlCenter},
                                                         {xlRight, xlRight}};
  for (auto [read, placed] : cases) {
    EXPECT_EQ(NormaliseHorizontalAlignment(read), placed) << "alignment " << read;
  }
}

TEST(AlignmentTest, VerticalOnlyPlacesTopCentreBottom) {
  // Every value other than top and bottom, including ones that are not vertical alignments, ends
  // up centre.
  const std::pair<std::int32_t, std::int32_t> cases[] = {
      {xlJustify, xlCenter}, {xlDistributed, xlCenter}, {1, xlCenter},
      {xlTop, xlTop},        {xlCenter, xlCenter},      {xlBottom, xlBottom}};
  for (auto [read, placed] : cases) {
    EXPECT_EQ(NormaliseVerticalAlignment(read), placed) << "alignment " << read;
  }
}

// Codes up to 32 are stripped from both ends only, so "\x01x\x1f" keeps just x.
TEST(TrimCellTextTest, RemovesControlsAndBlanksAtBothEndsOnly) {
  EXPECT_EQ(TrimCellText(u"   "), u"");
  EXPECT_EQ(TrimCellText(u"\t a b\r\n"), u"a b");
  EXPECT_EQ(TrimCellText(u"\x01x\x1f"), u"x");
  // a full-width space (above code 32) and inner line breaks stay
  EXPECT_EQ(TrimCellText(u"\u3000表\n格 "), u"\u3000表\n格");
  EXPECT_EQ(TrimCellText(u""), u"");
}

// add returns true only for an address not yet held; comparison ignores letter case, so
// "$b$2:$c$3" counts as a duplicate.
TEST(MergeAddressListTest, AddsOnceWithoutRegardToCase) {
  TMergeAddressList list;
  EXPECT_TRUE(list.add("$B$2:$C$3"));
  EXPECT_FALSE(list.add("$b$2:$c$3"));
  EXPECT_TRUE(list.contains("$B$2:$c$3"));
  EXPECT_FALSE(list.contains("$B$2:$C$4"));
  EXPECT_TRUE(list.add("$B$2:$C$4"));
  EXPECT_EQ(list.size(), 2u);
  list.clear();
  EXPECT_FALSE(list.contains("$B$2:$C$3"));
}

// The result is truncated, not rounded: 1 of 9 cells gives 11 and 8 of 9 gives 88.
TEST(ProgressPercentTest, TruncatesAndDoesNotOverflowForWholeColumns) {
  TExcelRangeInfo nine{2, 2, 3, 3, 1.0, 1.0};
  EXPECT_EQ(ProgressPercent(1, nine), 11);
  EXPECT_EQ(ProgressPercent(8, nine), 88);
  EXPECT_EQ(ProgressPercent(9, nine), 100);
  TExcelRangeInfo sheet{1, 1, 16384, 1048576, 1.0, 1.0};
  // A whole sheet holds 16384 × 1048576 cells, beyond a 32-bit count, so the done count is 64-bit;
  // half of the rows done gives 50.
  EXPECT_EQ(ProgressPercent(std::int64_t{16384} * 524288, sheet), 50);
}

}  // namespace
}  // namespace gw::excel2cad
