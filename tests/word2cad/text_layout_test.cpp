/*
 * Tests the layout of N bytes of text in a rectangle W wide and H high: an estimated text height,
 * refinement passes that derive the rows, the columns (bytes per row) and a final height, and the
 * conversion errors raised for inputs the arithmetic cannot take. Columns are measured with
 * kByteWidth, the width of one byte at text height 1 and width factor 1.
 */
#include "word2cad/text_layout.h"
#include "automation/conversion_error.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace gw::word2cad {
namespace {

// W 150, H 60, N 130, FF 0.5, WH 1.0.
const TLayoutInput kWorked{150.0, 60.0, 130.0, 0.5, 1.0};

TEST(TextLayout, WorkedExampleEstimateAndBothPasses) {
  const double h0 = EstimateTextHeight(kWorked);
  // 6.93375 is the square root of 150·60·0.5 / (130·0.72·1) = 48.077.
  EXPECT_NEAR(h0, 6.93375, 1e-5);
  const TTextLayout pass1 = RefineLayout(kWorked, h0);
  EXPECT_EQ(pass1.Rows, 5);
  // At height 6.93375 the row count 60·0.5/6.93375 ≈ 4.33 becomes 5, and the column count
  // 150/(0.72·6.93375) ≈ 30.05 becomes 31.
  EXPECT_EQ(pass1.Columns, 31);
  EXPECT_NEAR(pass1.Height, 6.0, 1e-9);
  const TTextLayout pass2 = LayoutText(kWorked);
  EXPECT_EQ(pass2.Rows, 5);
  EXPECT_EQ(pass2.Columns, 35);
  // Both heights fit the area. The 5 rows of 6.0 give 5·6/0.5 = 60, filling the height. The 35
  // columns of 0.72·5.95238 give 150, filling the width.
  EXPECT_NEAR(pass2.Height, 5.95238, 1e-5);
}

struct RowCase {
  double rowsF;
  std::int32_t rows;
};

class RowCounts : public ::testing::TestWithParam<RowCase> {};

// FF × H = rowsF with h = 1; a wide rectangle keeps the column count out of the way.
TEST_P(RowCounts, FractionUpToTheToleranceIsDropped) {
  // A width of 1000 keeps the column count far from zero. The cases show that a fraction of 0.005
  // is dropped, while 0.02 and larger ones round the row count up.
  const TLayoutInput in{1000.0, GetParam().rowsF, 1.0, 1.0, 1.0};
  EXPECT_EQ(RefineLayout(in, 1.0).Rows, GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(Examples, RowCounts,
                         ::testing::Values(RowCase{3.005, 3}, RowCase{3.02, 4}, RowCase{3.0, 3},
                                           RowCase{3.5, 4}, RowCase{2.5, 3}));

struct ColumnCase {
  double colsF;
  std::int32_t columns;
};

class ColumnCounts : public ::testing::TestWithParam<ColumnCase> {};

// W = colsF × 0.72 with h = 1 and WH = 1.
TEST_P(ColumnCounts, HalfAddedThenRoundedToEven) {
  // The cases show colsF + 0.5 rounded to even: 34 gives 34.5, which rounds to 34; 33 gives 33.5,
  // which rounds to 34; 1 gives 1.5, which rounds to 2.
  const TLayoutInput in{GetParam().colsF * kByteWidth, 10.0, 1.0, 1.0, 1.0};
  EXPECT_EQ(RefineLayout(in, 1.0).Columns, GetParam().columns);
}

INSTANTIATE_TEST_SUITE_P(Examples, ColumnCounts,
                         ::testing::Values(ColumnCase{34.0, 34}, ColumnCase{33.0, 34},
                                           ColumnCase{30.04626, 31}, ColumnCase{1.0, 2}));

struct FailureCase {
  const char* what;
  TLayoutInput in;
  const char* message;  // in the window's language
};

class LayoutFailures : public ::testing::TestWithParam<FailureCase> {};

TEST_P(LayoutFailures, ArithmeticThatWouldFailIsAClearError) {
  try {
    LayoutText(GetParam().in);
    ADD_FAILURE() << GetParam().what << ": no error";
  } catch (const automation::ConversionError& e) {
    // The message must match exactly, not just be some ConversionError.
    EXPECT_STREQ(e.what(), GetParam().message) << GetParam().what;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutFailures,
    ::testing::Values(
        FailureCase{"empty selection", {150, 60, 0, 0.5, 1}, "文字排版：选定的文字为空"},
        FailureCase{"fill factor 0", {150, 60, 130, 0.0, 1}, "文字排版：除数为零（文字高度为0）"},
        FailureCase{"width factor 0", {150, 60, 130, 0.5, 0}, "文字排版：除数为零（宽高比例为0）"},
        FailureCase{"negative root", {150, 60, 130, -0.5, 1}, "文字排版：这些系数使开方的数为负数"},
        FailureCase{"no rows: very wide and low",
                    {1e6, 1e-3, 1, 0.5, 1},
                    "文字排版：矩形太矮，放不下一行文字"}));

TEST(TextLayout, NoBytesPerRowIsAClearError) {
  // colsF vanishes next to 0.5, so colsF + 0.5 rounds to the even 0.
  EXPECT_THROW(RefineLayout(TLayoutInput{1e-20, 1.0, 1.0, 1.0, 1.0}, 1.0),
               automation::ConversionError);
}

TEST(TextLayout, TheFinalHeightFitsBothWays) {
  const TLayoutInput in{420.0, 297.0, 5000.0, 0.5, 0.8};
  const TTextLayout layout = LayoutText(in);
  // The 1e-9 slack allows for rounding in the final height, which is chosen so that the rows just
  // fill the height or the columns just fill the width.
  EXPECT_LE(layout.Rows * layout.Height / in.FillFactor, in.HeightOfArea + 1e-9);
  EXPECT_LE(layout.Columns * kByteWidth * in.WidthFactor * layout.Height, in.Width + 1e-9);
}

}  // namespace
}  // namespace gw::word2cad
