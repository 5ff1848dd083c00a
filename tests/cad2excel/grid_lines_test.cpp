#include "cad2excel/grid_lines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "automation/conversion_error.h"
#include "cad2excel/table_frame.h"

namespace gw::cad2excel {
namespace {

LineSegment across(double y, double x1, double x2) {
  return {x1, y, x2, y};
}
LineSegment down(double x, double y1, double y2) {
  return {x, y1, x, y2};
}

// A full grid with column edges `xs` and row edges `ys` (top first).
LineSegments fullGrid(const std::vector<double>& xs, const std::vector<double>& ys) {
  LineSegments out;
  for (double y : ys) out.push_back(across(y, xs.front(), xs.back()));
  for (double x : xs) out.push_back(down(x, ys.back(), ys.front()));
  return out;
}

TEST(GridFromLines, FullGridGivesOneCellPerGridCell) {
  const auto grid = GridFromLines(fullGrid({0, 40, 70, 120}, {60, 45, 30, 0}), 0.5);
  ASSERT_TRUE(grid);
  EXPECT_EQ(grid->columnEdges, (std::vector<double>{0, 40, 70, 120}));
  EXPECT_EQ(grid->rowEdges, (std::vector<double>{60, 45, 30, 0}));
  EXPECT_EQ(grid->cells.size(), 9u);
  EXPECT_EQ(grid->cellAt(50, 35), (GridArea{1, 1, 1, 1}));
  EXPECT_EQ(grid->cellAt(121, 35), std::nullopt);
  EXPECT_EQ(grid->cellAt(50, 61), std::nullopt);
}

TEST(GridFromLines, LinesThatNearlyMeetOrLeanALittleMakeTheSameGrid) {
  LineSegments segments;
  // Rows 20 and 10 high, columns 30 wide; each line stops 0.2 short or overshoots, one leans
  // half a degree, and the frame is one closed polyline drawn as four segments.
  segments.push_back(across(30.1, 0, 60));
  segments.push_back(across(0, -0.3, 60.2));
  segments.push_back({0.2, 10, 60, 10 + 60 * std::tan(0.5 * std::numbers::pi / 180.0) / 4});
  segments.push_back(down(0, 0.2, 29.8));
  segments.push_back(down(30.1, 0.2, 29.9));
  segments.push_back(down(59.9, 0, 30));
  const auto grid = GridFromLines(segments, 0.5);
  ASSERT_TRUE(grid);
  EXPECT_EQ(grid->columns(), 2);
  EXPECT_EQ(grid->rows(), 2);
  EXPECT_EQ(grid->cells.size(), 4u);
}

std::vector<GridArea> mergedOf(const LineGrid& grid) {
  std::vector<GridArea> merged;
  for (const GridArea& cell : grid.cells)
    if (!cell.isSingleCell()) merged.push_back(cell);
  return merged;
}

TEST(GridFromLines, MissingEdgesMergeCellsIntoRectangles) {
  // 4 × 4 cells 10 apart: a header over columns 1..3 and a block of rows 1..2 × columns 1..2.
  const LineSegments segments{across(40, 0, 40),  across(30, 0, 40), across(20, 0, 10),
                              across(20, 30, 40), across(10, 0, 40), across(0, 0, 40),
                              down(0, 0, 40),     down(10, 0, 40),   down(20, 0, 10),
                              down(30, 0, 30),    down(40, 0, 40)};
  const auto grid = GridFromLines(segments, 0.5);
  ASSERT_TRUE(grid);
  EXPECT_EQ(grid->columns(), 4);
  EXPECT_EQ(grid->rows(), 4);
  EXPECT_EQ(mergedOf(*grid), (std::vector<GridArea>{{0, 1, 0, 3}, {1, 1, 2, 2}}));
  EXPECT_EQ(grid->cellAt(15, 15), (GridArea{1, 1, 2, 2}));
  EXPECT_EQ(grid->cells.size(), 16u - 2u - 3u);

  // An L of three cells takes in the fourth of its rectangle.
  const auto l = GridFromLines({across(20, 0, 20), across(10, 10, 20), across(0, 0, 20),
                                down(0, 0, 20), down(10, 0, 10), down(20, 0, 20)},
                               0.5);
  ASSERT_TRUE(l);
  EXPECT_EQ(l->cells, (std::vector<GridArea>{{0, 0, 1, 1}}));
}

TEST(GridFromLines, TooFewLinesOrOpenAreasGiveNoTableThere) {
  EXPECT_FALSE(GridFromLines({across(10, 0, 50), down(0, 0, 10), down(50, 0, 10)}, 0.5));
  EXPECT_FALSE(GridFromLines({across(10, 0, 50), across(0, 0, 50), down(0, 0, 10)}, 0.5));
  // Lines leaning by more than a degree are no table lines.
  EXPECT_FALSE(
      GridFromLines({across(10, 0, 50), {0, 0, 50, 2}, down(0, 0, 10), down(50, 0, 10)}, 0.5));
  // A title's underline above a closed table adds no row: the band it bounds is not closed.
  LineSegments titled = fullGrid({0, 20, 50}, {20, 10, 0});
  titled.push_back(across(30, 10, 40));
  const auto grid = GridFromLines(titled, 0.5);
  ASSERT_TRUE(grid);
  EXPECT_EQ(grid->rowEdges, (std::vector<double>{20, 10, 0}));
  EXPECT_EQ(grid->cells.size(), 4u);
}

TEST(GridFromLines, AGridOfTooManyCellsIsRefusedBeforeItIsBuilt) {
  // 2,000 rows of 1,001 columns: just over the most cells a window may hold.
  std::vector<double> xs(1002);
  std::vector<double> ys(2001);
  for (std::size_t i = 0; i < xs.size(); ++i) xs[i] = static_cast<double>(i);
  for (std::size_t i = 0; i < ys.size(); ++i) ys[i] = static_cast<double>(ys.size() - i);
  EXPECT_THROW(GridFromLines(fullGrid(xs, ys), 0.1), automation::ConversionError);
  xs.pop_back();
  EXPECT_EQ(GridFromLines(fullGrid(xs, ys), 0.1)->cells.size(), kMaxGridCells);
}

TEST(TableFrame, LeanAndTextAngle) {
  const double degree = std::numbers::pi / 180.0;
  auto turned = [](double angle, double length) {
    return LineSegment{0, 0, length * std::cos(angle), length * std::sin(angle)};
  };
  EXPECT_NEAR(*LinesLean({turned(30 * degree, 10), turned(120 * degree, 5)}), 30 * degree, 1e-12);
  EXPECT_NEAR(*LinesLean({turned(-80 * degree, 10), turned(10 * degree, 5)}), 10 * degree, 1e-12);
  EXPECT_FALSE(LinesLean({turned(30 * degree, 10), turned(45 * degree, 10)}));
  EXPECT_FALSE(LinesLean({}));
  EXPECT_NEAR(*CommonTextAngle({100 * degree, 100 * degree}, 10 * degree), 100 * degree, 1e-12);
  EXPECT_FALSE(CommonTextAngle({100 * degree, 30 * degree}, 10 * degree));
  EXPECT_FALSE(CommonTextAngle({30 * degree}, 10 * degree));
  EXPECT_FALSE(CommonTextAngle({}, 10 * degree));
}

}  // namespace
}  // namespace gw::cad2excel
