/*
 * Checks the steps that place captured texts into a grid. GridKey turns a coordinate into an
 * integer key relative to a reference from ReferenceValue, and the sorts order texts by those
 * keys. AssignColumns and AssignRows then walk the sorted texts, comparing each with its
 * predecessor, and RowGap measures the free space above a new row in reference heights.
 * ReconstructGrid runs the whole stage on a TextCapture and reports status and progress to a port.
 * The texts here are built either with their keys set directly or, in the fixture, from boxes as
 * capture yields them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "automation/conversion_error.h"
#include "cad2excel/grid_keys.h"
#include "cad2excel/grid_reconstruction.h"
#include "cad2excel/text_sort.h"
#include "platform/text.h"
#include "tests/support/recording_port.h"

namespace gw::cad2excel {
namespace {

// A text known by its name and its four keys.
TACADTextitem keyed(std::string name, std::int64_t left, std::int64_t right,
                    std::int64_t bottom = 0, std::int64_t top = 0, double height = 1.0) {
  // Only the fields the grid steps read are filled; Col, Row and RowGap are left for the code
  // under test.
  TACADTextitem t;
  t.Text = utf8ToUtf16(name);
  t.Left = left;
  t.Right = right;
  t.Bottom = bottom;
  t.Top = top;
  t.Height = height;
  return t;
}

std::vector<std::string> names(const TACADTexts& texts) {
  std::vector<std::string> out;
  for (const auto& t : texts) out.push_back(utf16ToUtf8(t.Text));
  return out;
}

// A value whose magnitude is under 1e-5 becomes +1e-5, so the reference is never zero; larger
// values keep their sign.
TEST(GridKeys, ReferenceValuesKeepTheirMagnitudeAboveTheSmallest) {
  EXPECT_EQ(ReferenceValue(250.0), 250.0);
  EXPECT_EQ(ReferenceValue(-3.0), -3.0);
  EXPECT_EQ(ReferenceValue(0.0), 1e-5);
  EXPECT_EQ(ReferenceValue(-4e-6), 1e-5);
}

// 500 lies 250 above the reference, which is 100 hundredths of 250; each hundredth adds 100000 to
// the reference's own key of 100000.
TEST(GridKeys, TheMinimumItselfLandsOnAHundredThousand) {
  EXPECT_EQ(GridKey(250.0, 250.0), 100000);
  EXPECT_EQ(GridKey(-40.0, -40.0), -100000);
  EXPECT_EQ(GridKey(500.0, 250.0), 10100000);  // 1.01 · m over 0.01 · m
}

// Against a reference of 1e-5, a coordinate of 30 gives a key near 3e13, far past the 32-bit
// range.
TEST(GridKeys, NearTheOriginKeysPassThirtyTwoBits) {
  EXPECT_EQ(GridKey(30.0, 1e-5), 29999990100000);
}

TEST(GridKeys, AKeyBeyondSixtyFourBitsIsAClearError) {
  try {
    GridKey(1e300, 1e-5);
    ADD_FAILURE() << "no error";
  } catch (const automation::ConversionError& e) {  // the coordinates readable, not in 300 digits
    EXPECT_STREQ(e.what(), "坐标 1e+300 处的文字离表格的参考点 1e-05 太远，无法排入表格");
  }
  EXPECT_THROW(GridKey(std::numeric_limits<double>::quiet_NaN(), 1.0), automation::ConversionError);
}

// Ties follow no simple rule. Three equal keys come out reversed, yet in the second list the 1s
// come out d then b while the 3s keep a before c, so the exact order is pinned.
TEST(TextSort, EqualKeysEndInTheOrderOfTheProcedure) {
  TACADTexts texts{keyed("a", 5, 0), keyed("b", 5, 0), keyed("c", 5, 0)};
  SortTextsByLeft(texts);
  EXPECT_EQ(names(texts), (std::vector<std::string>{"c", "b", "a"}));

  texts = {keyed("a", 3, 0), keyed("b", 1, 0), keyed("c", 3, 0), keyed("d", 1, 0),
           keyed("e", 2, 0)};
  SortTextsByLeft(texts);
  EXPECT_EQ(names(texts), (std::vector<std::string>{"d", "b", "e", "a", "c"}));
}

TEST(TextSort, SortsLargeInputsAscending) {
  TACADTexts texts;
  for (std::int64_t i = 0; i < 20000; ++i) {
    TACADTextitem t;
    // i·7919 mod 1009 spreads 20000 texts over at most 1009 keys, so most keys repeat; only the
    // ascending order is checked.
    t.Bottom = (i * 7919) % 1009;  // many equal keys
    texts.push_back(t);
  }
  SortTextsByBottom(texts);
  for (std::size_t i = 1; i < texts.size(); ++i) ASSERT_LE(texts[i - 1].Bottom, texts[i].Bottom);
}

// B starts inside A and joins column 1. C starts past B's right edge of 30, so it opens column 2
// even though it lies within A.
TEST(Columns, EachTextIsComparedWithItsPredecessorOnly) {
  TACADTexts texts{keyed("A", 10, 50), keyed("B", 20, 30), keyed("C", 40, 45)};
  EXPECT_EQ(AssignColumns(texts), 2);
  EXPECT_EQ(texts[0].Col, 1);
  EXPECT_EQ(texts[1].Col, 1);
  EXPECT_EQ(texts[2].Col, 2);
}

// b starts exactly at a's right edge of 10 and so opens a column; c starts at 19, before b's right
// edge of 20, and stays with b.
TEST(Columns, TouchingBoxesStandInDifferentColumns) {
  TACADTexts texts{keyed("a", 0, 10), keyed("b", 10, 20), keyed("c", 19, 30)};
  EXPECT_EQ(AssignColumns(texts), 2);
  EXPECT_EQ(texts[1].Col, 2);
  EXPECT_EQ(texts[2].Col, 2);
}

// After the sort, zero comes first and its right edge of 10 only touches wide's left edge, so wide
// opens a second column. From the other input order wide comes first, and zero, which starts
// before wide's right edge of 50, joins it.
TEST(Columns, TieOrderDecidesWhetherAZeroWidthTextOpensAColumn) {
  TACADTexts wideFirst{keyed("wide", 10, 50), keyed("zero", 10, 10)};
  SortTextsByLeft(wideFirst);
  EXPECT_EQ(names(wideFirst), (std::vector<std::string>{"zero", "wide"}));
  EXPECT_EQ(AssignColumns(wideFirst), 2);

  TACADTexts zeroFirst{keyed("zero", 10, 10), keyed("wide", 10, 50)};
  SortTextsByLeft(zeroFirst);
  EXPECT_EQ(AssignColumns(zeroFirst), 1);
}

TEST(Columns, ProgressAfterEachText) {
  TACADTexts texts{keyed("a", 0, 1), keyed("b", 2, 3),   keyed("c", 4, 5),   keyed("d", 6, 7),
                   keyed("e", 8, 9), keyed("f", 10, 11), keyed("g", 12, 13), keyed("h", 14, 15)};
  std::vector<int> percents;
  // Eight texts give seven reports, each 100·k/8 for k = 1 to 7; 100 is not among them.
  AssignColumns(texts, [&](int p) { percents.push_back(p); });
  // 12.5 and 62.5 round to even
  EXPECT_EQ(percents, (std::vector<int>{12, 25, 38, 50, 62, 75, 88}));
}

// A key distance above the reference top, and the gap in reference heights expected for it.
struct GapCase {
  std::int64_t keyDifference;
  double gap;
};

class RowGaps : public ::testing::TestWithParam<GapCase> {};

// Reference height 1 and mY 1e6: one reference height is 10 key units.
TEST_P(RowGaps, RoundHalfToEvenAndAtLeastOne) {
  EXPECT_EQ(RowGap(1000 + GetParam().keyDifference, 1000, 1.0, 1e6), GetParam().gap);
}

// 24 units are 2.4 heights and give 2, and 3 units give 0.3, which is raised to 1. 25 and 35 units
// are 2.5 and 3.5 and round to the even 2 and 4.
INSTANTIATE_TEST_SUITE_P(Examples, RowGaps,
                         ::testing::Values(GapCase{24, 2.0}, GapCase{3, 1.0}, GapCase{25, 2.0},
                                           GapCase{35, 4.0}, GapCase{0, 1.0}, GapCase{100, 10.0}));

// With a reference height of zero no gap can be measured, so even a zero key difference throws.
TEST(RowGaps, ZeroReferenceHeightIsAClearError) {
  EXPECT_THROW(RowGap(10, 0, 0.0, 1e6), automation::ConversionError);
  EXPECT_THROW(RowGap(0, 0, 0.0, 1e6), automation::ConversionError);
}

// high's bottom equals low's top, so the boxes only touch; the row changes, and the zero free
// space still counts as gap 1.
TEST(Rows, TouchingBoxesStartANewRowWithGapOne) {
  TACADTexts texts{keyed("low", 0, 1, 0, 10), keyed("high", 0, 1, 10, 20)};
  EXPECT_EQ(AssignRows(texts, 1e6), 2);
  EXPECT_EQ(texts[1].Row, 2);
  EXPECT_EQ(texts[1].RowGap, 1.0);
}

TEST(Rows, OverlapWithThePredecessorKeepsTheRowAndItsTopIsTheNextReference) {
  // b overlaps a, c overlaps b; d is compared with c's top (38), not a's.
  TACADTexts texts{keyed("a", 0, 1, 0, 10), keyed("b", 5, 6, 9, 30), keyed("c", 9, 9, 29, 38),
                   keyed("d", 0, 1, 63, 70)};
  // The three overlapping texts form row 1 and d forms row 2; its 2.5 heights round half to even,
  // giving the gap of 2.
  EXPECT_EQ(AssignRows(texts, 1e6), 2);
  EXPECT_EQ(texts[2].Row, 1);
  EXPECT_EQ(texts[3].Row, 2);
  EXPECT_EQ(texts[3].RowGap, 2.0);  // 25 key units = 2.5 heights
}

// Zero height only matters once a second row needs its gap: the one-row case passes and the
// two-row case throws.
TEST(Rows, ZeroHeightFailsOnlyWhenAGapIsMeasured) {
  TACADTexts oneRow{keyed("a", 0, 1, 0, 10, 0.0), keyed("b", 2, 3, 5, 12, 0.0)};
  EXPECT_EQ(AssignRows(oneRow, 1e6), 1);
  TACADTexts twoRows{keyed("a", 0, 1, 0, 10, 0.0), keyed("b", 2, 3, 20, 30, 0.0)};
  EXPECT_THROW(AssignRows(twoRows, 1e6), automation::ConversionError);
}

// The whole stage on boxes as capture gives them.
class Reconstruction : public ::testing::Test {
 protected:
  // Adds a text with its box as minimum and maximum corners at z 0, and lowers the capture's
  // minimum X and Y to the smallest corner seen.
  void add(std::string name, double minX, double minY, double maxX, double maxY,
           double height = 2.5) {
    TACADTextitem t;
    t.Text = utf8ToUtf16(name);
    t.Height = height;
    capture.texts.push_back(t);
    capture.points.push_back({minX, minY, 0.0, maxX, maxY, 0.0});
    capture.minX = std::min(capture.minX, minX);
    capture.minY = std::min(capture.minY, minY);
  }
  // "name col,row" in the order the texts end (bottom order).
  std::vector<std::string> placed() const {
    std::vector<std::string> out;
    for (const auto& t : capture.texts)
      out.push_back(utf16ToUtf8(t.Text) + " " + std::to_string(t.Col) + "," +
                    std::to_string(t.Row));
    return out;
  }

  // Each test's input; ReconstructGrid rewrites its texts in place and empties its points.
  TextCapture capture;
  // Records the status lines and gauge values that the stage sends.
  gw::testing::RecordingPort port;
};

TEST_F(Reconstruction, OneText) {
  add("only", 100, 200, 110, 202.5);
  // TableSize lists columns, then rows, as the 2 columns by 3 rows of the next test show.
  EXPECT_EQ(ReconstructGrid(capture, port), (TableSize{1, 1}));
  EXPECT_EQ(placed(), (std::vector<std::string>{"only 1,1"}));
  EXPECT_EQ(capture.texts[0].RowGap, 1.0);
  EXPECT_TRUE(capture.points.empty());
  // One status line for each phase, and a gauge that goes from 0 to 100.
  EXPECT_EQ(port.eventsOf("status"),
            (std::vector<std::string>{"正在给文本排序...", "正在分析单元格..."}));
  EXPECT_EQ(port.gaugeHistory("GaugeCAD"), (std::vector<std::string>{"0", "100"}));
}

TEST_F(Reconstruction, NearOriginTableKeepsItsColumnsAndRows) {
  // The lowest-left text starts at the origin: the keys run far beyond 32 bits.
  add("a1", 0.0, 20.0, 8.0, 22.5);
  add("b1", 30.0, 20.0, 41.0, 22.5);
  add("a2", 0.0, 10.0, 7.0, 12.5);
  add("b2", 30.0, 10.0, 39.0, 12.5);
  add("a3", 0.0, 0.0, 9.0, 2.5);
  add("b3", 30.0, 0.0, 38.0, 2.5);
  // Rows count from the bottom: a3 and b3, the lowest texts, form row 1.
  EXPECT_EQ(ReconstructGrid(capture, port), (TableSize{2, 3}));
  std::vector<std::string> got = placed();
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got,
            (std::vector<std::string>{"a1 1,3", "a2 1,2", "a3 1,1", "b1 2,3", "b2 2,2", "b3 2,1"}));
  // The first text of each upper row measures 7.5 units of free space: 3 heights of 2.5.
  std::int32_t row = 0;
  for (const auto& t : capture.texts) {
    // Keys of coordinates up to 41, taken against a reference of 1e-5, need more than 32 bits.
    EXPECT_GT(t.Right, std::int64_t{1} << 32) << utf16ToUtf8(t.Text);
    // Only the first text reaching a new row above row 1 carries the measured gap; every other
    // text keeps 1.
    EXPECT_EQ(t.RowGap, t.Row != row && t.Row > 1 ? 3.0 : 1.0) << utf16ToUtf8(t.Text);
    row = t.Row;
  }
}

TEST_F(Reconstruction, StackedTextsInOneCellGetTwoRows) {
  add("upper", 10, 14, 20, 16.5);
  add("lower", 10, 10, 20, 12.5);
  EXPECT_EQ(ReconstructGrid(capture, port), (TableSize{1, 2}));
  // The 1.5 units between the boxes, from 12.5 to 14, still separate them into two rows of one
  // column, lower first in bottom order.
  EXPECT_EQ(placed(), (std::vector<std::string>{"lower 1,1", "upper 1,2"}));
}

}  // namespace
}  // namespace gw::cad2excel
