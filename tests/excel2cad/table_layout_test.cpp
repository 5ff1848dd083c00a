/*
 * Checks how a picked rectangle and a selection's size in points become a table layout. The tests
 * cover per-axis scales chosen by zoom mode, a base text height from the smaller scale times 8
 * times the fill factor, a width factor read from its combo box, and errors for factor text that
 * is not a number or for a zero extent. They then check how CellRect maps a cell's offsets and
 * size from the origin, x to the right and y downward, and how FontRatio scales a cell's font size
 * by the largest one. Options come from the RecordingPort's items and texts.
 */
#include "excel2cad/table_layout.h"

#include <gtest/gtest.h>

#include "automation/conversion_error.h"
#include "platform/automation_error.h"
#include "tests/support/recording_port.h"

namespace gw::excel2cad {
namespace {

// A 4 × 2 selection of 100 × 40 points, picked into 200 × 200 units from (10, 300).
constexpr TDrawPoint kOrigin{10.0, 300.0};
// The corner lies 200 to the right of and 200 below the origin, so 100 × 40 points scale by 2 and
// 5.
constexpr TDrawPoint kCorner{210.0, 100.0};
TExcelRangeInfo fourByTwo() {
  return {2, 3, 4, 2, 100.0, 40.0};
}

TEST(TableLayoutTest, FillModeScalesEachAxisToThePickedRectangle) {
  gw::testing::RecordingPort port;
  port.items["RGSizeZoomMode"] = 0;
  TTableLayout layout = SetUpTableLayout(kOrigin, kCorner, fourByTwo(), port);
  EXPECT_DOUBLE_EQ(layout.ScaleX, 2.0);
  EXPECT_DOUBLE_EQ(layout.ScaleY, 5.0);
  EXPECT_DOUBLE_EQ(layout.BaseTextHeight, 12.8);  // smaller scale × 8 × 0.80
  EXPECT_DOUBLE_EQ(layout.WidthFactor, 1.0);
  EXPECT_EQ(layout.ZoomMode, 0);
  // The origin is the first picked point, unchanged.
  EXPECT_EQ(layout.OriginX, 10.0);
  EXPECT_EQ(layout.OriginY, 300.0);
}

TEST(TableLayoutTest, ProportionalModeUsesTheSmallerScaleForBoth) {
  gw::testing::RecordingPort port;
  port.items["RGSizeZoomMode"] = 1;
  TTableLayout layout = SetUpTableLayout(kOrigin, kCorner, fourByTwo(), port);
  EXPECT_DOUBLE_EQ(layout.ScaleX, 2.0);
  EXPECT_DOUBLE_EQ(layout.ScaleY, 2.0);
  // Both axes take min(2, 5) = 2, so the base height equals the fill mode's.
  EXPECT_DOUBLE_EQ(layout.BaseTextHeight, 12.8);
}

TEST(TableLayoutTest, AnyOtherZoomIndexFills) {
  gw::testing::RecordingPort port;
  port.items["RGSizeZoomMode"] = -1;
  TTableLayout layout = SetUpTableLayout(kOrigin, kCorner, fourByTwo(), port);
  // Index −1, like index 0, scales y on its own: 200 / 40 = 5.
  EXPECT_DOUBLE_EQ(layout.ScaleY, 5.0);
}

TEST(TableLayoutTest, FactorsComeFromTheirComboBoxTexts) {
  gw::testing::RecordingPort port;
  port.texts["CBXFillFactorExcel"] = "1.25";
  port.texts["CBXWtoHFactorExcel"] = " 2.10";
  // The leading space in " 2.10" is accepted.
  TTableLayout layout = SetUpTableLayout(kOrigin, kCorner, fourByTwo(), port);
  EXPECT_DOUBLE_EQ(layout.BaseTextHeight, 20.0);  // 2 × 8 × 1.25
  EXPECT_DOUBLE_EQ(layout.WidthFactor, 2.1);
}

TEST(TableLayoutTest, FactorTextThatIsNoNumberRaisesNamingTheControl) {
  for (const char* control : {"CBXFillFactorExcel", "CBXWtoHFactorExcel"}) {
    gw::testing::RecordingPort port;
    // A decimal comma is not read as a number, and the error text must name the control it came
    // from.
    port.texts[control] = "0,80";
    try {
      SetUpTableLayout(kOrigin, kCorner, fourByTwo(), port);
      ADD_FAILURE() << control << " did not raise";
    } catch (const automation::ConversionError& e) {
      EXPECT_NE(std::string(e.what()).find(control), std::string::npos) << e.what();
    }
  }
}

TEST(TableLayoutTest, SelectionWithoutExtentRaisesInsteadOfScalingByInfinity) {
  gw::testing::RecordingPort port;
  TExcelRangeInfo hidden = fourByTwo();
  // A zero width or a zero height must each raise rather than yield a scale.
  hidden.Width = 0.0;
  EXPECT_THROW(SetUpTableLayout(kOrigin, kCorner, hidden, port), automation::ConversionError);
  hidden = fourByTwo();
  hidden.Height = 0.0;
  EXPECT_THROW(SetUpTableLayout(kOrigin, kCorner, hidden, port), automation::ConversionError);
}

TEST(CellRectTest, MapsTheMergeAreaFromTheOriginRightAndDown) {
  TTableLayout layout;
  layout.OriginX = 10.0;
  layout.OriginY = 300.0;
  layout.ScaleX = 2.0;
  layout.ScaleY = 5.0;
  TExcelCellItem last;  // the bottom-right cell of the 4 × 2 selection
  last.OffsetX = 75.0;
  last.OffsetY = 20.0;
  last.Width = 25.0;
  last.Height = 20.0;
  // Left is 10 + 75 × 2 = 160, top is 300 − 20 × 5 = 200, right is 160 + 25 × 2 = 210 and bottom
  // is 200 − 20 × 5 = 100, so the fields run left, top, right, bottom.
  EXPECT_EQ(CellRect(layout, last), (TCellRect{160.0, 200.0, 210.0, 100.0}));
  TExcelCellItem first;
  first.Width = 50.0;  // a merged area two columns wide
  first.Height = 20.0;
  // Zero offsets start at the origin, giving 50 × 2 = 100 wide and 20 × 5 = 100 tall.
  EXPECT_EQ(CellRect(layout, first), (TCellRect{10.0, 300.0, 110.0, 200.0}));
}

struct RatioCase {
  std::int32_t fontSize;
  std::int32_t largest;
  bool option;
  double ratio;
};

TEST(FontRatioTest, ScalesByTheLargestFontOnlyWhenBothAreKnownAndTheOptionIsOn) {
  const RatioCase cases[] = {
      {10, 20, true, 0.5},
      {20, 20, true, 1.0},
      {30, 20, true, 1.5},
      {10, 20, false, 1.0},                 // option unchecked at this cell
      {0, 20, true, 1.0},                   // font size not readable
      {10, 0, true, 1.0},                   // survey did not run
      {-10, 20, true, 1.0},                 // product not positive
      {-10, -20, true, 0.5},                // magnitude of a positive product
      {2000000000, 2000000000, true, 1.0},  // the product does not wrap to a negative number
  };
  // The ratio is the cell's font size over the largest size. Each case after the first three tests
  // one condition under which the ratio falls back to 1, or a sign case.
  for (const RatioCase& c : cases) {
    TTableLayout layout;
    layout.LargestFontSize = c.largest;
    TExcelCellItem cell;
    cell.FontSize = c.fontSize;
    EXPECT_DOUBLE_EQ(FontRatio(layout, cell, c.option), c.ratio)
        << c.fontSize << "/" << c.largest << " option " << c.option;
  }
}

}  // namespace
}  // namespace gw::excel2cad
