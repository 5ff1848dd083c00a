// Borders of a drawn table: creation order, continuation of table lines, widths and colours.
#include <gtest/gtest.h>

#include "tests/excel2cad/table_run_fixture.h"

namespace gw::excel2cad::testing {
namespace {

using cad::EntityKind;
using sheet::Area;
using sheet::BorderIndex;

using BorderTest = TableRunTest;

// Expected creation order for one cell: the top and left borders, then the text, then the bottom
// and right borders. The five entities are checked by index in that order.
TEST_F(BorderTest, SingleCellDrawsTopLeftTextBottomRightInThatOrder) {
  // B2 of 50 × 20 points into 100 × 100 units: ScaleX 2, ScaleY 5.
  sizeGrid(2, 2, 1, 1, 50.0, 20.0);
  // Gives B2 the four edges whose polylines are checked below. With no other cell selected, each
  // edge stays a polyline of its own.
  gridBorders(Area{2, 2, 2, 2});
  sheet->setValue({2, 2}, std::u16string(u"表格"));
  sheet->setWrapText({2, 2}, true);
  sheet->setHorizontalAlignment({2, 2}, xlLeft);
  sheet->setVerticalAlignment({2, 2}, xlTop);
  select(Area{2, 2, 2, 2});
  // The picked corners put the table's top-left at (0,100) and its bottom-right at (100,0), the
  // ends that the four borders are expected to reach.
  pick(0, 100, 100, 0);
  run();

  const auto& all = cadApp->drawing().entities();
  // Four border polylines and one MText, with nothing else added.
  ASSERT_EQ(all.size(), 5u);
  const EntityKind kinds[] = {EntityKind::Polyline, EntityKind::Polyline, EntityKind::MText,
                              EntityKind::Polyline, EntityKind::Polyline};
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(all[i].kind, kinds[i]) << "entity " << i;
  EXPECT_EQ(ends(all[0]), (std::vector<double>{0, 100, 100, 100}));  // top
  EXPECT_EQ(ends(all[1]), (std::vector<double>{0, 100, 0, 0}));      // left
  EXPECT_EQ(ends(all[3]), (std::vector<double>{0, 0, 100, 0}));      // bottom
  EXPECT_EQ(ends(all[4]), (std::vector<double>{100, 100, 100, 0}));  // right
  // B2's borders were given no weight or colour, and each edge is drawn by layer with zero width.
  for (std::size_t i : {0u, 1u, 3u, 4u}) {
    EXPECT_EQ(all[i].color, cad::kColorByLayer);
    EXPECT_EQ(all[i].vertices[0].startWidth, 0.0);
  }
  // cadCalls counts one named automation call on the drawing side. Zero means no existing polyline
  // had its coordinates rewritten.
  EXPECT_EQ(cadCalls("Polyline.Coordinate="), 0u) << "nothing was lengthened";

  // Base text height 2 × 8 × 0.80 = 12.8 = m: insets 3.2 and 6.4, box 100 − 10.24.
  const cad::TextProps& text = all[2].text;
  EXPECT_EQ(text.contents, u"表格");
  // Attachment 1 goes with the left and top alignment set on B2.
  EXPECT_EQ(text.attachment, 1);
  // x is the left inset m/4 = 12.8 / 4 = 3.2.
  EXPECT_DOUBLE_EQ(text.insertion.x, 3.2);
  // y is the top at 100 less the inset m/2 = 6.4.
  EXPECT_DOUBLE_EQ(text.insertion.y, 93.6);
  // 100 − 0.8 × 12.8 = 89.76.
  EXPECT_DOUBLE_EQ(text.referenceWidth, 89.76);
  EXPECT_DOUBLE_EQ(text.height, 12.8);
}

// Three top borders along B2:D2 are picked into 150 × 20 units, which is scale 1 each way. Each
// cell gives 50 units of the same line, and together they make one polyline from x 0 to 150.
TEST_F(BorderTest, RowOfThinTopBordersBecomesOnePolylineWithOptionsOff) {
  sizeGrid(2, 2, 1, 3, 50.0, 20.0);
  for (std::int32_t c = 2; c <= 4; ++c) sheet->setBorder({2, c}, BorderIndex::Top, line());
  select(Area{2, 2, 2, 4});
  pick(0, 20, 150, 0);
  run();

  auto lines = polylines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(ends(*lines[0]), (std::vector<double>{0, 20, 150, 20}));
}

// One neighbouring pair. thickness and colour set the two border options, first and second are the
// top borders of B2 and C2, and lines lists the expected polylines from left to right.
struct PairCase {
  const char* name;
  bool thickness;
  bool colour;
  sheet::Border first;
  sheet::Border second;
  // expected polylines along the top line: x2 of each, width, colour
  std::vector<std::tuple<double, double, int>> lines;
};

// Lets the test output and failure messages show a case by its name.
void PrintTo(const PairCase& c, std::ostream* os) {
  *os << c.name;
}

// A thin line of the colour 0xRRGGBB, ColorIndex the nearest palette entry.
sheet::Border ownColour(std::uint32_t rgb) {
  sheet::Border b = line();
  b.setRgb(rgb);
  return b;
}

// The run fixture, taking a PairCase parameter for each instantiated case.
class BorderPairTest : public TableRunTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(BorderPairTest, NeighbouringTopBordersJoinOnlyWhenTheComparedPropertiesAgree) {
  const PairCase& c = GetParam();
  // The two checkboxes choose whether weight and colour are compared when neighbouring borders are
  // joined, and whether drawn lines take them.
  port.checks["CBXBorderThick"] = c.thickness;
  port.checks["CBXBorderColor"] = c.colour;
  // The width field for thin lines. The medium 0.15 and thick 0.20 widths expected below are not
  // set in this test.
  port.texts["EditThin"] = "0.05";
  sizeGrid(2, 2, 1, 2, 50.0, 20.0);
  sheet->setBorder({2, 2}, BorderIndex::Top, c.first);
  sheet->setBorder({2, 3}, BorderIndex::Top, c.second);
  select(Area{2, 2, 2, 3});
  // 100 points into 100 units gives scale 1, so B2's top spans x 0 to 50 and C2's spans 50 to 100.
  pick(0, 20, 100, 0);
  run();

  auto lines = polylines();
  // One line when the pair joined, or two split at x 50 when it did not.
  ASSERT_EQ(lines.size(), c.lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    auto [x2, width, colour] = c.lines[i];
    // The second vertex's x is where each polyline ends.
    EXPECT_DOUBLE_EQ(lines[i]->vertices[1].at.x, x2) << "line " << i;
    EXPECT_DOUBLE_EQ(lines[i]->vertices[0].startWidth, width) << "line " << i;
    EXPECT_DOUBLE_EQ(lines[i]->vertices[0].endWidth, width) << "line " << i;
    EXPECT_EQ(lines[i]->color, colour) << "line " << i;
  }
}

// With an option off, its property is not compared, so differing weights or colours still give one
// line from 0 to 100 with zero width. With it on, a difference splits the line at x 50 and each
// part keeps its own width or colour. A hairline is drawn with the thin width and joins a thin
// line. Two own colours that map to different drawn colours stay apart.
INSTANTIATE_TEST_SUITE_P(
    Options, BorderPairTest,
    ::testing::Values(
        PairCase{
            "ThinThickOptionsOff", false, false, line(xlThin), line(xlThick), {{100, 0.0, 256}}},
        PairCase{"ThinThickWithThickness",
                 true,
                 false,
                 line(xlThin),
                 line(xlThick),
                 {{50, 0.05, 256}, {100, 0.20, 256}}},
        PairCase{"HairlineDrawsAsThinAndJoinsThin",
                 true,
                 false,
                 line(xlHairline),
                 line(xlThin),
                 {{100, 0.05, 256}}},
        PairCase{"MediumMedium", true, false, line(xlMedium), line(xlMedium), {{100, 0.15, 256}}},
        PairCase{"RedBlueWithColour",
                 false,
                 true,
                 line(xlThin, 3),
                 line(xlThin, 5),
                 {{50, 0.0, 1}, {100, 0.0, 5}}},
        PairCase{"ExplicitBlackIsTheForeground",
                 false,
                 true,
                 line(xlThin, 1),
                 ownColour(0x000000),
                 {{100, 0.0, 7}}},
        PairCase{"OwnColoursOfOneNearestIndexDiffer",
                 false,
                 true,
                 ownColour(0x4472C4),
                 line(xlThin, 47),
                 {{50, 0.0, 173}, {100, 0.0, 165}}},
        PairCase{
            "RedBlueColourOff", false, false, line(xlThin, 3), line(xlThin, 5), {{100, 0.0, 256}}},
        PairCase{"AutomaticIsByLayer", false, true, line(xlThin), line(xlThin), {{100, 0.0, 256}}},
        PairCase{"BothOptionsBothEqual",
                 true,
                 true,
                 line(xlThick, 3),
                 line(xlThick, 3),
                 {{100, 0.20, 1}}}),
    [](const auto& test) { return std::string(test.param.name); });

// B2:D4 of 50 × 20 points with row 3 and column C hidden, into 100 × 40 units.
class HiddenRowAndColumnTest : public TableRunTest {
 protected:
  // The two visible columns and rows of 50 × 20 points fill the 100 × 40 picked units at scale 1.
  HiddenRowAndColumnTest() {
    port.checks["CBXBorderThick"] = true;
    sizeGrid(2, 2, 3, 3, 50.0, 20.0);
    sheet->setRowHidden(3, true);
    sheet->setColumnHidden(3, true);
    // Each cell holds its own address as text: C3 gets u"C3" from 'A' + 3 − 1 and '0' + 3. The
    // drawn texts therefore name the cells they came from.
    for (std::int32_t r = 2; r <= 4; ++r)
      for (std::int32_t c = 2; c <= 4; ++c)
        sheet->setValue({r, c}, std::u16string{static_cast<char16_t>(u'A' + c - 1),
                                               static_cast<char16_t>(u'0' + r)});
    select(Area{2, 2, 4, 4});
    pick(0, 40, 100, 0);
  }
};

TEST_F(HiddenRowAndColumnTest, DrawNoTextAndNoSegmentWithoutLength) {
  gridBorders(Area{2, 2, 4, 4});
  run();
  std::vector<std::u16string> texts;
  for (const cad::Entity* t : mtexts()) texts.push_back(t->text.contents);
  // Only cells in visible rows and columns draw text, so row 3 and column C give none.
  EXPECT_EQ(texts, (std::vector<std::u16string>{u"B2", u"D2", u"B4", u"D4"}));
  ASSERT_FALSE(polylines().empty());
  for (const cad::Entity* p : polylines()) {
    const auto e = ends(*p);
    // A line across a hidden row or column would shrink to a single point, and none of that kind
    // may be drawn.
    EXPECT_TRUE(e[0] != e[2] || e[1] != e[3])
        << "a polyline of no length at " << e[0] << "," << e[1];
  }
}

TEST_F(HiddenRowAndColumnTest, AHiddenRowsOwnLineIsNotDrawn) {
  // The hidden row's top line shows nowhere: the edge between rows 2 and 4 is theirs, and
  // neither has a line there.
  for (std::int32_t c = 2; c <= 4; ++c) sheet->setBorder({3, c}, BorderIndex::Top, line());
  // The only borders here are row 3's top edges, so nothing at all is drawn.
  run();
  EXPECT_TRUE(polylines().empty());
}

// Two diagonals lying on one straight line are still not joined.
TEST_F(BorderTest, DiagonalsAreAlwaysSeparatePolylinesAndNeverLookForALine) {
  // Square cells: the diagonals of B2 and C3 (and of C2 and B3) lie on one line.
  sizeGrid(2, 2, 2, 2, 50.0, 50.0);
  sheet->setBorder({2, 2}, BorderIndex::DiagonalDown, line());
  sheet->setBorder({3, 3}, BorderIndex::DiagonalDown, line());
  sheet->setBorder({2, 3}, BorderIndex::DiagonalUp, line());
  sheet->setBorder({3, 2}, BorderIndex::DiagonalUp, line());
  select(Area{2, 2, 3, 3});
  pick(0, 100, 100, 0);
  run();

  auto lines = polylines();
  // Four polylines, one per diagonal, in the row-by-row order of their cells.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(ends(*lines[0]), (std::vector<double>{0, 100, 50, 50}));    // B2 down
  EXPECT_EQ(ends(*lines[1]), (std::vector<double>{100, 100, 50, 50}));  // C2 up
  EXPECT_EQ(ends(*lines[2]), (std::vector<double>{50, 50, 0, 0}));      // B3 up
  EXPECT_EQ(ends(*lines[3]), (std::vector<double>{50, 50, 100, 0}));    // C3 down
  // SelectionSet.Select is the call the run uses to look for an existing polyline where a line
  // starts, as the call log in the run tests shows. Diagonals never make it.
  EXPECT_EQ(cadCalls("SelectionSet.Select"), 0u);
}

// One polyline drawn before the run near the top line of B2:C2, together with the options and the
// colour index given to both top borders.
struct ExistingCase {
  const char* name;
  std::vector<double> existing;  // x1 y1 x2 y2 of a polyline drawn before the run
  bool thickness;
  bool colour;
  int borderColour;
  std::vector<std::vector<double>> after;  // every polyline's ends after the run
};

void PrintTo(const ExistingCase& c, std::ostream* os) {
  *os << c.name;
}

class ExistingLineTest : public TableRunTest, public ::testing::WithParamInterface<ExistingCase> {};

TEST_P(ExistingLineTest, PolylineOnTheTableLineIsLengthenedWhenItMatches) {
  const ExistingCase& c = GetParam();
  const auto& e = c.existing;
  // Added before the run, so it is already in the drawing when the run looks for a polyline on the
  // table's top line at y 20, from x 0 to 100.
  cadApp->drawing().addPolyline({{e[0], e[1], 0}, {e[2], e[3], 0}});
  port.checks["CBXBorderThick"] = c.thickness;
  port.checks["CBXBorderColor"] = c.colour;
  sizeGrid(2, 2, 1, 2, 50.0, 20.0);
  sheet->setBorder({2, 2}, BorderIndex::Top, line(xlThin, c.borderColour));
  sheet->setBorder({2, 3}, BorderIndex::Top, line(xlThin, c.borderColour));
  select(Area{2, 2, 2, 3});
  pick(0, 20, 100, 0);
  run();

  std::vector<std::vector<double>> after;
  // after lists every polyline in creation order, with the planted one first.
  for (const cad::Entity* p : polylines()) after.push_back(ends(*p));
  EXPECT_EQ(after, c.after);
}

// A collinear polyline that meets the table corner, or starts there and reaches past it, is moved
// or cut to end at x 100 when it agrees with the compared properties, and no new line is added.
// One of another colour with the colour option on, or one that only crosses the corner, is left as
// it is, and the table's line is drawn beside it.
INSTANTIATE_TEST_SUITE_P(
    Lines, ExistingLineTest,
    ::testing::Values(
        ExistingCase{
            "EndsAtTheTableCorner", {-50, 20, 0, 20}, false, false, -4105, {{-50, 20, 100, 20}}},
        ExistingCase{
            "ReachesBeyondTheTable", {0, 20, 500, 20}, false, false, -4105, {{0, 20, 100, 20}}},
        ExistingCase{
            "SameWidthWithThickness", {-50, 20, 0, 20}, true, false, -4105, {{-50, 20, 100, 20}}},
        ExistingCase{"ByLayerMatchesAutomaticColour",
                     {-50, 20, 0, 20},
                     false,
                     true,
                     -4105,
                     {{-50, 20, 100, 20}}},
        ExistingCase{"OtherColourWithColourOption",
                     {-50, 20, 0, 20},
                     false,
                     true,
                     3,
                     {{-50, 20, 0, 20}, {0, 20, 100, 20}}},
        ExistingCase{"CrossingAtRightAngles",
                     {0, 40, 0, -20},
                     false,
                     false,
                     -4105,
                     {{0, 40, 0, -20}, {0, 20, 100, 20}}},
        ExistingCase{"ObliqueThroughTheCorner",
                     {-10, 10, 10, 30},
                     false,
                     false,
                     -4105,
                     {{-10, 10, 10, 30}, {0, 20, 100, 20}}}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace gw::excel2cad::testing
