/*
 * Checks the Borders collection of a range in the SheetTest fixture. Each index names a side, and
 * the Border returned reads and writes LineStyle, Weight, ColorIndex and Color; along a multi-cell
 * edge each gives the shared value or Null. Neighbouring cells share the edge between them, and a
 * held Border follows later changes to the sheet. Bad indexes and values raise AutomationError.
 * The palette functions map indexes 1 to 56 to colours and find the nearest index for a colour.
 */
#include <gtest/gtest.h>

#include "sheet_fixture.h"

namespace gw::sheet {
namespace {

using Borders = SheetTest;

struct Line {
  int lineStyle, weight, colorIndex;
};

// Suits only borders whose three properties are not Null; the mixed cases read single properties
// and check isEmpty instead.
Line read(const Variant& border) {
  return {border.get("LineStyle").toInt32(), border.get("Weight").toInt32(),
          border.get("ColorIndex").toInt32()};
}

// Indexes 7 to 10 give left, top, bottom and right, and 5 gives the downward diagonal. Index 6 was
// never set, so it reads no line with a thin weight. Indexes 4 and 13, and a missing index, raise.
TEST_F(Borders, ReadStyleWeightAndColourIndexOfEachSide) {
  CellRef b3{3, 2};
  sheet->setBorder(b3, BorderIndex::Left, {xlContinuous, xlThin, xlColorIndexAutomatic});
  sheet->setBorder(b3, BorderIndex::Top, {xlDash, xlMedium, 3});
  sheet->setBorder(b3, BorderIndex::Bottom, {xlDouble, xlThick, 56});
  sheet->setBorder(b3, BorderIndex::Right, {xlContinuous, xlHairline, 1});
  sheet->setBorder(b3, BorderIndex::DiagonalDown, {xlSlantDashDot, xlMedium, 10});
  struct Case {
    int index;
    Line line;
  } cases[] = {
      {7, {xlContinuous, xlThin, xlColorIndexAutomatic}},
      {8, {xlDash, xlMedium, 3}},
      {9, {xlDouble, xlThick, 56}},
      {10, {xlContinuous, xlHairline, 1}},
      {5, {xlSlantDashDot, xlMedium, 10}},
      {6, {xlLineStyleNone, xlThin, xlColorIndexNone}},  // no line: no colour
  };
  for (const auto& c : cases) {
    Line got = read(range("B3").get("Borders", {c.index}));
    EXPECT_EQ(got.lineStyle, c.line.lineStyle) << c.index;
    EXPECT_EQ(got.weight, c.line.weight) << c.index;
    EXPECT_EQ(got.colorIndex, c.line.colorIndex) << c.index;
  }
  EXPECT_THROW(range("B3").get("Borders", {4}), AutomationError);
  EXPECT_THROW(range("B3").get("Borders", {13}), AutomationError);
  EXPECT_THROW(range("B3").get("Borders"), AutomationError);
}

// One range hands out its border again once the caller has let go of it: it must then be the
// side the new call asked for, and a border still held must keep its own side.
TEST_F(Borders, SidesAskedOfOneRangeInTurnAreEachTheSideAsked) {
  CellRef b3{3, 2};
  sheet->setBorder(b3, BorderIndex::Left, {xlContinuous, xlThin, 3});
  sheet->setBorder(b3, BorderIndex::Top, {xlDash, xlMedium, 4});
  sheet->setBorder(b3, BorderIndex::Right, {xlDouble, xlThick, 5});
  Variant cell = range("B3");
  // Only left (7), top (8) and right (10) were set, so 5, 6 and 9 read no colour. The second round
  // asks again for sides already handed out once.
  const int expectedColour[] = {xlColorIndexNone, xlColorIndexNone, 3, 4, xlColorIndexNone, 5};
  for (int round = 0; round < 2; ++round) {
    for (int index = 5; index <= 10; ++index)
      EXPECT_EQ(cell.get("Borders", {index}).get("ColorIndex").toInt32(), expectedColour[index - 5])
          << index;
  }
  Variant left = cell.get("Borders", {7});
  Variant right = cell.get("Borders", {10});
  EXPECT_EQ(read(left).lineStyle, xlContinuous);
  EXPECT_EQ(read(right).lineStyle, xlDouble);
  // Writing through the held left border must not reach the right one held beside it.
  left.put("Weight", Variant(std::int32_t{xlMedium}));
  EXPECT_EQ(sheet->border(b3, BorderIndex::Left).weight, xlMedium);
  EXPECT_EQ(sheet->border(b3, BorderIndex::Right).weight, xlThick);
}

// B3's right side and C3's left side are one edge, so clearing it from C3 clears it for B3; B4's
// bottom is likewise B5's top. Writing only a weight where no line was draws a continuous one.
TEST_F(Borders, NeighboursShareAnEdge) {
  sheet->setBorder({3, 2}, BorderIndex::Right, {xlContinuous, xlMedium, 5});
  EXPECT_EQ(read(range("C3").get("Borders", {7})).weight, xlMedium);
  EXPECT_EQ(read(range("C3").get("Borders", {7})).colorIndex, 5);
  range("C3").get("Borders", {7}).put("LineStyle", Variant(std::int32_t{xlLineStyleNone}));
  EXPECT_EQ(read(range("B3").get("Borders", {10})).lineStyle, xlLineStyleNone)
      << "the shared edge is gone";
  range("B4").get("Borders", {9}).put("Weight", Variant(std::int32_t{xlThick}));
  EXPECT_EQ(read(range("B5").get("Borders", {8})).lineStyle, xlContinuous);
  EXPECT_EQ(read(range("B5").get("Borders", {8})).weight, xlThick);
}

// A line's answers are worked out once for all its properties; a border object held across a
// change of the cells or of what is shown must answer from the sheet as it is now.
TEST_F(Borders, AHeldLineAnswersFromTheSheetAsItIsNow) {
  // The left sides of C3 and C4 form B3:B4's right edge. Hiding column C hides them without
  // changing them. After B4's edge becomes thick, the two cells differ only in weight, so
  // LineStyle and ColorIndex still read shared values.
  for (int row = 3; row <= 4; ++row)
    sheet->setBorder({row, 3}, BorderIndex::Left, {xlContinuous, xlMedium, 5});
  Variant right = range("B3:B4").get("Borders", {xlEdgeRight});
  EXPECT_EQ(read(right).weight, xlMedium) << "lent by the neighbours";
  sheet->setColumnHidden(3, true);
  EXPECT_EQ(read(right).lineStyle, xlLineStyleNone) << "a hidden neighbour lends no line";
  sheet->setColumnHidden(3, false);
  range("B4").get("Borders", {xlEdgeRight}).put("Weight", Variant(std::int32_t{xlThick}));
  EXPECT_EQ(read(right).lineStyle, xlContinuous);
  EXPECT_TRUE(right.get("Weight").isEmpty()) << "medium and thick along the line";
  EXPECT_EQ(right.get("ColorIndex").toInt32(), 5);
}

// The sheet remembers the last few cells it looked up, stored or not: a cell stored or removed
// after it was looked up must be seen at the next read, whatever else was read in between.
TEST_F(Borders, ReadsSeeCellsStoredAndRemovedAfterTheyWereLookedUp) {
  // Reading E5 to H8 and then B3 fills the sheet's lookup memory before Clear removes B3. findCell
  // returning nullptr shows Clear drops the stored cell rather than keeping an empty one.
  auto leftOfC3 = [&] { return read(range("C3").get("Borders", {7})).lineStyle; };
  EXPECT_EQ(leftOfC3(), xlLineStyleNone);  // neither C3 nor B3 is stored yet
  range("B3").get("Borders", {10}).put("LineStyle", Variant(std::int32_t{xlDash}));
  EXPECT_EQ(leftOfC3(), xlDash);
  for (const char* address : {"E5", "F6", "G7", "H8", "B3"}) range(address).get("Text");
  range("B3").call("Clear");
  EXPECT_EQ(leftOfC3(), xlLineStyleNone);
  EXPECT_EQ(sheet->findCell({3, 2}), nullptr);
}

TEST_F(Borders, EdgesOfARangeAreItsOuterLines) {
  // Only column B's left sides are written; the left sides of column C inside the range stay
  // untouched. Once one row's style differs, ColorIndex is still shared and keeps reading 10. The
  // bottom edge was never written and reads no line.
  Variant left = range("B3:D5").get("Borders", {7});
  left.put("LineStyle", Variant(std::int32_t{xlContinuous}));
  left.put("ColorIndex", Variant(std::int32_t{10}));
  for (int row = 3; row <= 5; ++row) {
    EXPECT_TRUE(sheet->border({row, 2}, BorderIndex::Left).hasLine());
    EXPECT_EQ(sheet->border({row, 2}, BorderIndex::Left).colorIndex, 10);
    EXPECT_FALSE(sheet->border({row, 3}, BorderIndex::Left).hasLine());
  }
  EXPECT_EQ(read(left).colorIndex, 10);
  sheet->setBorder({4, 2}, BorderIndex::Left, {xlDot, xlThin, 10});
  EXPECT_TRUE(left.get("LineStyle").isEmpty()) << "a line that differs along the edge is Null";
  EXPECT_EQ(left.get("ColorIndex").toInt32(), 10);
  EXPECT_EQ(read(range("B3:D5").get("Borders", {9})).lineStyle, xlLineStyleNone);
}

// Borders(11) and (12): every line between the range's cells, written on all of them and read
// as what they share; Null for a range with no such line inside it.
TEST_F(Borders, InsideLinesAreTheLinesBetweenTheCells) {
  Variant table = range("B3:D5");
  table.get("Borders", {xlInsideVertical}).put("LineStyle", Variant(xlDash));
  table.get("Borders", {xlInsideHorizontal}).put("Weight", Variant(xlThick));
  // Outer sides keep no line. Row 3's top sides read xlThin, the weight of no line. Each inside
  // bottom side reads continuous because writing only a weight drew a line.
  for (int row = 3; row <= 5; ++row) {
    for (int column = 2; column <= 4; ++column) {
      SCOPED_TRACE(std::to_string(row) + "," + std::to_string(column));
      const CellRef at{row, column};
      EXPECT_EQ(sheet->border(at, BorderIndex::Left).lineStyle,
                column > 2 ? xlDash : xlLineStyleNone);
      EXPECT_EQ(sheet->border(at, BorderIndex::Right).lineStyle,
                column < 4 ? xlDash : xlLineStyleNone);
      EXPECT_EQ(sheet->border(at, BorderIndex::Top).weight, row > 3 ? xlThick : xlThin);
      EXPECT_EQ(sheet->border(at, BorderIndex::Bottom).lineStyle,
                row < 5 ? xlContinuous : xlLineStyleNone);
    }
  }
  EXPECT_EQ(read(table.get("Borders", {xlInsideVertical})).lineStyle, xlDash);
  EXPECT_EQ(read(table.get("Borders", {xlInsideHorizontal})).weight, xlThick);
  EXPECT_EQ(read(table.get("Borders", {xlEdgeLeft})).lineStyle, xlLineStyleNone);
  // One differing vertical line inside makes the whole range read Null, while B3:D3, which does
  // not contain it, still reads dash.
  sheet->setBorder({4, 3}, BorderIndex::Right, {xlContinuous, xlThin});
  EXPECT_TRUE(table.get("Borders", {xlInsideVertical}).get("LineStyle").isEmpty());
  EXPECT_EQ(read(range("B3:D3").get("Borders", {xlInsideVertical})).lineStyle, xlDash);

  // A single cell or a single column has no vertical line inside it, so reads give Null and the
  // write changes nothing; B3's right side keeps its dash.
  for (const char* single : {"B3", "B3:B5"}) {
    Variant none = range(single).get("Borders", {xlInsideVertical});
    EXPECT_TRUE(none.get("LineStyle").isEmpty()) << single;
    EXPECT_TRUE(none.get("Color").isEmpty()) << single;
    none.put("LineStyle", Variant(xlDouble));  // no line to write
  }
  EXPECT_EQ(sheet->border({3, 2}, BorderIndex::Right).lineStyle, xlDash);
}

// Setting a colour index draws a continuous line, and ColorIndexNone removes it. Setting a style
// alone gives a thin weight and automatic colour. A bad style or weight, index 0 or 57, or a
// colour below 0 or above 0xFFFFFF raises, and the last check shows none of them altered the line.
TEST_F(Borders, WritingWeightOrColourDrawsALineAndBadValuesRaise) {
  Variant top = range("E6").get("Borders", {8});
  top.put("ColorIndex", Variant(std::int32_t{3}));
  EXPECT_EQ(read(top).lineStyle, xlContinuous);
  EXPECT_EQ(read(top).colorIndex, 3);
  top.put("ColorIndex", Variant(std::int32_t{xlColorIndexNone}));
  EXPECT_EQ(read(top).lineStyle, xlLineStyleNone);
  top.put("LineStyle", Variant(std::int32_t{xlDashDotDot}));
  EXPECT_EQ(read(top).weight, xlThin);
  EXPECT_EQ(read(top).colorIndex, xlColorIndexAutomatic);
  EXPECT_THROW(top.put("LineStyle", Variant(std::int32_t{3})), AutomationError);
  EXPECT_THROW(top.put("Weight", Variant(std::int32_t{3})), AutomationError);
  EXPECT_THROW(top.put("ColorIndex", Variant(std::int32_t{57})), AutomationError);
  EXPECT_THROW(top.put("ColorIndex", Variant(std::int32_t{0})), AutomationError);
  EXPECT_THROW(top.put("Color", Variant(std::int32_t{-1})), AutomationError);
  EXPECT_THROW(top.put("Color", Variant(std::int32_t{0x1000000})), AutomationError);
  EXPECT_EQ(read(top).lineStyle, xlDashDotDot);
}

// Color reads the colour with its bytes reversed from rgb(): the sheet holds 0x4472C4 and Color
// gives 0xC47244. Setting Color keeps that exact colour and sets ColorIndex to the nearest entry.
// Setting ColorIndex makes Color read that entry's colour, and a double is accepted as well as an
// int32.
TEST_F(Borders, ColorHasRedInTheLowByteAndSettingItSetsTheNearestIndex) {
  Variant left = range("C4").get("Borders", {7});
  EXPECT_EQ(left.get("Color").toInt32(), 0) << "no line reads black";
  left.put("Color", Variant(255.0));  // red, as a number the spreadsheet hands out
  EXPECT_EQ(read(left).lineStyle, xlContinuous);
  EXPECT_EQ(read(left).colorIndex, 3);
  left.put("Color", Variant(std::int32_t{0xC47244}));  // 4472C4
  EXPECT_EQ(read(left).colorIndex, 47);
  EXPECT_EQ(left.get("Color").toInt32(), 0xC47244) << "the colour itself, not entry 47's";
  EXPECT_EQ(sheet->border({4, 3}, BorderIndex::Left).rgb(), 0x4472C4u);
  left.put("ColorIndex", Variant(std::int32_t{5}));
  EXPECT_EQ(left.get("Color").toInt32(), 0xFF0000) << "palette entry 5, blue";
  sheet->setBorder({5, 3}, BorderIndex::Left, {xlContinuous, xlThin, 5});
  EXPECT_EQ(range("C4:C5").get("Borders", {7}).get("Color").toInt32(), 0xFF0000);
  sheet->setBorder({5, 3}, BorderIndex::Left, {xlContinuous, xlThin, 3});
  EXPECT_TRUE(range("C4:C5").get("Borders", {7}).get("Color").isEmpty()) << "mixed is Null";
}

// paletteColor returns RGB with red in the high byte and raises outside 1 to 56. On equal distance
// nearestColorIndex picks the lower index. So the loop compares colours, not indexes: a repeated
// colour maps back to its first index, not to i.
TEST(Palette, IndexesColoursAndFindsTheNearest) {
  EXPECT_EQ(paletteColor(1), 0x000000u);
  EXPECT_EQ(paletteColor(3), 0xFF0000u);
  EXPECT_EQ(paletteColor(56), 0x333333u);
  EXPECT_THROW(paletteColor(0), AutomationError);
  EXPECT_THROW(paletteColor(57), AutomationError);
  EXPECT_EQ(nearestColorIndex(0xFF0000), 3);
  EXPECT_EQ(nearestColorIndex(0x000080), 11) << "25 holds the same colour; ties go low";
  EXPECT_EQ(nearestColorIndex(0xFE0101), 3);
  EXPECT_EQ(nearestColorIndex(0x343434), 56);
  for (int i = 1; i <= kPaletteSize; ++i)
    EXPECT_EQ(paletteColor(nearestColorIndex(paletteColor(i))), paletteColor(i));
}

}  // namespace
}  // namespace gw::sheet
