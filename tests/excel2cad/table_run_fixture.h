// A running CAD program and spreadsheet (the in-memory stand-ins, registered as the running
// applications), a recording window port and the run state: the scene of an Excel→ACAD test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "automation/run_state.h"
#include "platform/automation.h"
#include "standins/cad/application.h"
#include "standins/sheet/standin_sheet.h"
#include "tests/support/recording_port.h"

namespace gw::excel2cad::testing {

// A continuous border line of the given weight and palette colour.
sheet::Border line(int weight = xlThin, int colorIndex = xlColorIndexAutomatic);

class TableRunTest : public ::testing::Test {
 protected:
  TableRunTest();
  ~TableRunTest() override;

  // Column widths and row heights in points for `columns` × `rows` starting at B2.
  void sizeGrid(std::int32_t firstRow, std::int32_t firstColumn, std::int32_t rows,
                std::int32_t columns, double columnWidth, double rowHeight);
  // All four edges of every cell of the area.
  void gridBorders(const sheet::Area& area, const sheet::Border& border = line());
  void select(const sheet::Area& area) { sheet->select({area}); }
  void pick(double x1, double y1, double x2, double y2);

  // Runs the command; a failure raises as it would reach the error report.
  void run();

  // The drawing's entities by kind, in creation order.
  std::vector<const cad::Entity*> entities(cad::EntityKind kind) const;
  std::vector<const cad::Entity*> polylines() const { return entities(cad::EntityKind::Polyline); }
  std::vector<const cad::Entity*> mtexts() const { return entities(cad::EntityKind::MText); }
  // How often the spreadsheet served `member` of `className` during the run.
  std::size_t sheetCalls(std::string_view classAndMember) const;
  std::size_t cadCalls(std::string_view classAndMember) const;

  std::shared_ptr<CallHooks> cadHooks = std::make_shared<CallHooks>();
  std::shared_ptr<CallHooks> sheetHooks = std::make_shared<CallHooks>();
  std::shared_ptr<cad::Application> cadApp;
  std::shared_ptr<sheet::Application> sheetApp;
  std::shared_ptr<sheet::Worksheet> sheet;
  gw::testing::RecordingPort port;
  automation::RunState state;

 private:
  std::vector<RunningObjectTable::Cookie> cookies_;
};

// The two vertices of a two-point polyline as x1, y1, x2, y2.
std::vector<double> ends(const cad::Entity& polyline);

}  // namespace gw::excel2cad::testing
