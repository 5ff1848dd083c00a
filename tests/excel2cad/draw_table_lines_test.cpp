// Table lines added whole draw what lengthening them border by border draws, and a drawing
// stopped by Cancel leaves each line where the cells drawn had taken it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "automation/conversion_run.h"
#include "tests/excel2cad/table_run_fixture.h"

namespace gw::excel2cad::testing {
namespace {

using sheet::Area;
using sheet::BorderIndex;

// The drawing as text, entity by entity in creation order: kind, colour, vertices with widths,
// text contents and insertion point. `skip` leaves out the entities before it.
std::string drawn(cad::Application& app, std::size_t skip = 0) {
  std::ostringstream out;
  std::size_t k = 0;
  for (const cad::Entity& e : app.drawing().entities()) {
    if (k++ < skip) continue;
    out << static_cast<int>(e.kind) << " c" << e.color;
    for (const cad::Vertex& v : e.vertices)
      out << " (" << v.at.x << "," << v.at.y << " w" << v.startWidth << "," << v.endWidth << ")";
    if (e.isText())
      out << " '" << std::string(e.text.contents.begin(), e.text.contents.end()) << "' @"
          << e.text.insertion.x << "," << e.text.insertion.y;
    out << "\n";
  }
  return out.str();
}

// C2:G7: outer thick frame, thin inside lines, one medium red line, a merged area, a hidden row,
// diagonals and texts, drawn with both border options on or off. Before the run the drawing may
// get a short oblique polyline inside the table's area (the borders are then drawn one by one),
// and Cancel may be pressed at the `pumpOfCancel`-th message pump of the pass.
struct Scene : TableRunTest {
  using TableRunTest::cadCalls;
  using TableRunTest::port;
  using TableRunTest::state;
  void TestBody() override {}

  std::string draw(bool options, bool plantPolyline, int pumpOfCancel = 0) {
    port.checks["CBXBorderThick"] = options;
    port.checks["CBXBorderColor"] = options;
    sizeGrid(2, 3, 6, 5, 40.0, 15.0);
    sheet->setRowHidden(5, true);
    gridBorders(Area{2, 3, 7, 7});
    for (std::int32_t c = 3; c <= 7; ++c) {
      sheet->setBorder({2, c}, BorderIndex::Top, line(xlThick));
      sheet->setBorder({7, c}, BorderIndex::Bottom, line(xlThick));
    }
    sheet->setBorder({4, 5}, BorderIndex::Top, line(xlMedium, 3));
    sheet->setBorder({6, 6}, BorderIndex::DiagonalDown, line());
    sheet->merge(Area{3, 4, 4, 5});
    sheet->setValue({3, 4}, std::u16string(u"merged"));
    sheet->setValue({6, 3}, std::u16string(u"x"));
    select(Area{2, 3, 7, 7});
    if (plantPolyline) cadApp->drawing().addPolyline({{1, 1, 0}, {2, 2, 0}});
    pick(0, 100, 200, 0);
    int pumps = 0;
    port.onPump = [&] {
      if (port.status == "正在制表..." && ++pumps == pumpOfCancel)
        automation::DRBCanExcelClick(state);
    };
    run();
    return drawn(*cadApp, plantPolyline ? 1 : 0);
  }
};

class LinesTest : public ::testing::TestWithParam<bool> {};

TEST_P(LinesTest, WholeLinesDrawWhatBorderByBorderLengtheningDraws) {
  std::string whole;
  {
    Scene scene;
    whole = scene.draw(GetParam(), false);
    EXPECT_EQ(scene.cadCalls("Polyline.Coordinate="), 0u) << "no line is lengthened in the drawing";
  }
  Scene scene;
  EXPECT_EQ(scene.draw(GetParam(), true), whole);
  EXPECT_GT(scene.cadCalls("Polyline.Coordinate="), 0u);
}

// Cancel pressed while the table is drawn stops it after a cell, with each line as the cells
// drawn had taken it: as Cancel pressed after reading that many cells leaves it.
TEST_P(LinesTest, CancelWhileDrawingLeavesTheLinesOfTheCellsDrawn) {
  constexpr int kCells = 30;  // C2:G7: the cells a merged area passes over count as visited
  for (const int cellsBeforeCancel : {1, 7, 13}) {
    std::string results[2];
    for (const bool whileDrawing : {false, true}) {
      Scene scene;
      // The pass pumps twice before its first cell and once after each cell read, then once
      // after each cell drawn.
      const int pumpOfCancel = 2 + cellsBeforeCancel + (whileDrawing ? kCells : 0);
      results[whileDrawing] = scene.draw(GetParam(), false, pumpOfCancel);
      EXPECT_EQ(scene.state.cancelFlag, 1);
      EXPECT_EQ(scene.port.gauges["GaugeExcel"], cellsBeforeCancel * 100 / kCells);
    }
    EXPECT_EQ(results[1], results[0]) << cellsBeforeCancel << " cells";
  }
}

INSTANTIATE_TEST_SUITE_P(Options, LinesTest, ::testing::Bool());

}  // namespace
}  // namespace gw::excel2cad::testing
