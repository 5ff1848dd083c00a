// ACAD→Excel runs that read the grid from the table's own lines.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "excel2cad/excel_to_cad.h"
#include "tests/cad2excel/cad_to_excel_fixture.h"

namespace gw::cad2excel::testing {
namespace {

using Strings = std::vector<std::string>;

// A door schedule: a title above, a header row of centred texts over a column of marks drawn
// at the left and a column of widths drawn at the right of their cells, a tall row with texts
// at its bottom and top, two texts in one cell, and a note below. Column edges x = 0, 40, 70,
// 120; row edges y = 50, 40, 20, 10. Everything is turned by `angle` about the origin.
class DoorSchedule : public CadToExcelRun {
 protected:
  DoorSchedule() { port.checks["CBGridLines"] = true; }

  void draw(double angle = 0.0) {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    auto at = [&](double x, double y) { return cad::Point3{x * c - y * s, x * s + y * c, 0.0}; };
    auto put = [&](std::u16string t, double x, double y) {
      const cad::EntityId id = cadApp->drawing().addText(std::move(t), at(x, y), 2.5);
      cadApp->drawing().edit(id, [angle](cad::Entity& e) { e.text.rotation = angle; });
    };
    cadApp->drawing().addLightweightPolyline({at(0, 50), at(120, 50), at(120, 10), at(0, 10)},
                                             true);
    for (double y : {40.0, 20.0}) cadApp->drawing().addLine(at(0, y), at(120, y));
    for (double x : {40.0, 70.0}) cadApp->drawing().addLine(at(x, 50), at(x, 10));
    put(u"Door schedule", 0, 55);
    put(u"Mark", 13, 44);
    put(u"Width", 50, 44);
    put(u"Finish", 85, 44);
    put(u"D1", 1, 21);
    put(u"900", 63, 21);
    put(u"Oak", 71, 37);
    put(u"D2", 1, 11);
    put(u"1200", 60, 11);
    put(u"Painted", 71, 15);
    put(u"white", 71, 11);
    put(u"All sizes in mm", 0, 3);
  }

  const Strings kCells{"A1=Door schedule",
                       "A2=Mark",
                       "B2=Width",
                       "C2=Finish",
                       "A3=D1",
                       "B3=900",
                       "C3=Oak",
                       "A4=D2",
                       "B4=1200",
                       "C4=Painted\nwhite",
                       "A5=All sizes in mm"};
};

TEST_F(DoorSchedule, CellsComeFromTheLinesAndSizesKeepTheDrawingsProportions) {
  draw();
  pickWindow(-5, 60, 125, 0);
  run();
  EXPECT_EQ(filledCells(), kCells);
  // The grid is 3 rows, 45 points, for 40 drawing units; title and note rows 15 points.
  const std::vector<double> heights{15, 11.25, 22.5, 11.25, 15};
  for (std::size_t r = 0; r < heights.size(); ++r)
    EXPECT_DOUBLE_EQ(sheet->rowHeight(static_cast<std::int32_t>(r) + 1), heights[r]) << r;
  const std::vector<double> widths{45, 33.75, 56.25};
  for (std::size_t c = 0; c < widths.size(); ++c)
    EXPECT_NEAR(sheet->columnWidth(static_cast<std::int32_t>(c) + 1), widths[c], 0.75) << c;
  EXPECT_TRUE(sheet->mergedAreas().empty());
  EXPECT_EQ(port.eventsOf("status").back(), "完成制表. 1个单元格里有多个文字，已合并为一个.");
  expectRestored();
  EXPECT_EQ(cadApp->document()->selectionSets()->find(u"XWriteLines"), nullptr);
}

TEST_F(DoorSchedule, BestFitWinsOverTheDrawnSizes) {
  draw();
  port.checks["CBAutoCols"] = true;
  pickWindow(-5, 60, 125, 0);
  run();
  EXPECT_EQ(filledCells(), kCells);
  // Best fit makes the column as wide as the longest text, the title's.
  EXPECT_GT(sheet->columnWidth(1), 60.0);
}

// Turned by 30 degrees, and by a quarter turn, whose lines lie along the axes as an upright
// table's do.
class TurnedDoorSchedule : public DoorSchedule, public ::testing::WithParamInterface<double> {};

TEST_P(TurnedDoorSchedule, IsReadInItsOwnFrame) {
  draw(GetParam() * std::numbers::pi / 180.0);
  pickWindow(-130, 130, 130, -10);
  run();
  EXPECT_EQ(filledCells(), kCells);
  EXPECT_NEAR(sheet->rowHeight(3), 22.5, 1e-9);
  EXPECT_NEAR(sheet->columnWidth(3), 56.25, 0.75);
}

INSTANTIATE_TEST_SUITE_P(Degrees, TurnedDoorSchedule, ::testing::Values(30.0, 90.0));

TEST_F(DoorSchedule, WithoutLinesTheGridComesFromTheTextsAndTheStatusSaysSo) {
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 2; ++col)
      text(std::u16string(1, static_cast<char16_t>(u'a' + 2 * row + col)), 100.0 + 30.0 * col,
           120.0 - 10.0 * row);
  cadApp->drawing().addLine({95, 130, 0}, {150, 130, 0});  // one line: not a grid
  pickWindow(95, 135, 145, 95);
  run();
  EXPECT_EQ(filledCells(), (Strings{"A1=a", "B1=b", "A2=c", "B2=d"}));
  EXPECT_EQ(port.eventsOf("status").back(),
            "完成制表.窗口里的表格线不足两横两竖或围不成单元格，已按文字位置分格.");
  expectRestored();
}

// A sheet with merged areas of several shapes, every edge bordered, drawn by Excel→ACAD and
// read back into another place of the sheet.
TEST_F(DoorSchedule, MergedAreasComeBackFromARoundTrip) {
  const std::vector<sheet::Area> merged{{2, 2, 2, 5}, {3, 2, 5, 2}, {4, 3, 5, 4}, {6, 4, 6, 5}};
  const std::vector<double> widths{60, 45, 90, 30};
  for (std::int32_t c = 2; c <= 5; ++c)
    sheet->setColumnWidths(c, c, widths[static_cast<std::size_t>(c - 2)]);
  sheet->setRowHeights(2, 6, 20.0);
  sheet->setRowHeights(4, 4, 40.0);
  sheet::Border thin;
  thin.lineStyle = xlContinuous;
  for (std::int32_t r = 2; r <= 6; ++r)
    for (std::int32_t c = 2; c <= 5; ++c) {
      for (auto side : {sheet::BorderIndex::Left, sheet::BorderIndex::Top,
                        sheet::BorderIndex::Right, sheet::BorderIndex::Bottom})
        sheet->setBorder({r, c}, side, thin);
      sheet->setValue({r, c}, u"r" + std::u16string(1, static_cast<char16_t>(u'0' + r)) + u"c" +
                                  std::u16string(1, static_cast<char16_t>(u'0' + c)));
    }
  for (const sheet::Area& area : merged) sheet->merge(area);
  sheet->select({sheet::Area{2, 2, 6, 5}});
  pickWindow(0, 100, 225, 0);
  excel2cad::RunExcelToCad(state, port);

  port.texts["EditCs"] = "8";
  port.texts["EditRs"] = "10";
  pickWindow(-1, 101, 226, -1);
  run();
  std::vector<sheet::Area> back;
  for (const sheet::Area& area : sheet->mergedAreas())
    if (area.left >= 8) back.push_back(area);
  std::vector<sheet::Area> expected;
  for (const sheet::Area& area : merged)
    expected.push_back({area.top + 8, area.left + 6, area.bottom + 8, area.right + 6});
  std::sort(back.begin(), back.end(), [](const sheet::Area& a, const sheet::Area& b) {
    return std::tie(a.top, a.left) < std::tie(b.top, b.left);
  });
  EXPECT_EQ(back, expected);
  for (std::int32_t r = 2; r <= 6; ++r)
    for (std::int32_t c = 2; c <= 5; ++c)
      EXPECT_EQ(sheet->displayText({r + 8, c + 6}), sheet->displayText({r, c})) << r << "," << c;
  for (std::int32_t c = 3; c <= 5; ++c) {
    const double source = sheet->columnWidth(c) / sheet->columnWidth(2);
    EXPECT_NEAR(sheet->columnWidth(c + 6) / sheet->columnWidth(8), source, 0.05 * source) << c;
  }
}

}  // namespace
}  // namespace gw::cad2excel::testing
