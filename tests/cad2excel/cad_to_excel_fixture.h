// A running CAD program and spreadsheet, registered by their ProgIDs, and a recording window
// for whole ACAD→Excel runs.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "automation/run_state.h"
#include "cad2excel/cad_to_excel.h"
#include "platform/automation.h"
#include "platform/text.h"
#include "standins/cad/application.h"
#include "standins/sheet/standin_sheet.h"
#include "tests/support/recording_port.h"

namespace gw::cad2excel::testing {

class CadToExcelRun : public ::testing::Test {
 protected:
  CadToExcelRun() {
    cookies_.push_back(cad::registerRunning(cadApp, "AutoCAD.Application"));
    cookies_.push_back(sheetApp->registerAs("Excel.Application"));
    sheet = sheetApp->addWorkbook(u"Book1")->addSheet(u"Sheet1");
    // The grid from the texts' boxes; the runs that read the table's lines tick the box.
    port.checks["CBGridLines"] = false;
  }
  ~CadToExcelRun() override {
    for (auto cookie : cookies_) runningObjects().revoke(cookie);
  }

  // A TEXT whose box runs from (x, y) up by its height.
  cad::EntityId text(std::u16string s, double x, double y, double height = 2.5) {
    return cadApp->drawing().addText(std::move(s), {x, y, 0.0}, height);
  }
  // The two picks of the window: the first point, then the opposite corner.
  void pickWindow(double x1, double y1, double x2, double y2) {
    cadApp->picks().push(x1, y1);
    cadApp->picks().push(x2, y2);
  }
  void run() { RunCadToExcel(state, port); }

  std::u16string cell(std::int32_t row, std::int32_t column) const {
    return sheet->displayText({row, column});
  }
  // The non-empty cells as "A1=text", row by row.
  std::vector<std::string> filledCells() const {
    std::vector<std::string> out;
    sheet->visit(sheet::Area{1, 1, 50, 20}, [&](const sheet::Cell& c, const sheet::CellRef* at) {
      if (!at || !c.hasValue()) return;
      std::string line(1, static_cast<char>('A' + at->column - 1));
      line += std::to_string(at->row);
      line += '=';
      line += utf16ToUtf8(sheet->displayText(*at));
      out.push_back(std::move(line));
    });
    return out;
  }
  bool selectionSetExists() const {
    return cadApp->document()->selectionSets()->find(u"XWriteSelect") != nullptr;
  }
  // The frame's restore happened: commands enabled again, Cancel disabled, window in front.
  void expectRestored() const {
    EXPECT_TRUE(port.enabled.at("TBCAD"));
    EXPECT_TRUE(port.enabled.at("DRBCAD"));
    EXPECT_FALSE(port.enabled.at("DRBCanCAD"));
    EXPECT_EQ(port.events.back(), "foreground");
    EXPECT_FALSE(selectionSetExists());
    EXPECT_TRUE(port.eventsOf("message").empty());
  }

  std::shared_ptr<CallHooks> cadHooks = std::make_shared<CallHooks>();
  std::shared_ptr<CallHooks> sheetHooks = std::make_shared<CallHooks>();
  std::shared_ptr<cad::Application> cadApp = cad::Application::create(cadHooks);
  std::shared_ptr<sheet::Application> sheetApp = sheet::Application::create(sheetHooks);
  std::shared_ptr<sheet::Worksheet> sheet;
  gw::testing::RecordingPort port;
  automation::RunState state;

 private:
  std::vector<RunningObjectTable::Cookie> cookies_;
};

}  // namespace gw::cad2excel::testing
