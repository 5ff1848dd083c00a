// Automation calls of Excel→ACAD per cell, counted by the in-memory spreadsheet and CAD program
// (what a live run pays for, one process switch each): a table of short texts, every cell with
// four thin lines, both border options on; and the same table with one superscript character in
// every cell. Prints one JSON object per table on stdout (read by speed_goals.py).
//   excel2cad_calls [ROWS]   (default 2000; 10 columns)
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "automation/run_state.h"
#include "excel2cad/excel_to_cad.h"
#include "platform/automation.h"
#include "standins/cad/application.h"
#include "standins/sheet/standin_sheet.h"
#include "tools/terminal_port.h"

namespace {

using namespace gw;

constexpr std::int32_t kColumns = 10;
constexpr double kColumnWidth = 48.0;
constexpr double kRowHeight = 15.0;

// A1 onwards: "R12C3"-like texts; with `runs`, texts like "12 m2" whose last character is
// raised.
std::shared_ptr<sheet::Application> makeTable(std::shared_ptr<CallHooks> hooks, std::int32_t rows,
                                              bool runs) {
  auto app = sheet::Application::create(std::move(hooks));
  auto ws = app->addWorkbook(u"Calls")->addSheet(u"Table");
  ws->setColumnWidths(1, kColumns, kColumnWidth);
  ws->setDefaultRowHeight(kRowHeight);
  sheet::Font raised;
  raised.position = sheet::VerticalPosition::Superscript;
  const sheet::Border thin{xlContinuous, xlThin, xlColorIndexAutomatic};
  for (std::int32_t r = 1; r <= rows; ++r) {
    for (std::int32_t c = 1; c <= kColumns; ++c) {
      for (auto edge : {sheet::BorderIndex::Top, sheet::BorderIndex::Left,
                        sheet::BorderIndex::Bottom, sheet::BorderIndex::Right})
        ws->setBorder({r, c}, edge, thin);
      const std::string number = std::to_string(r * kColumns + c);
      if (runs) {
        ws->setRichText({r, c},
                        {{std::u16string(number.begin(), number.end()) + u" m", sheet::Font{}},
                         {u"2", raised}});
      } else {
        const std::string text = "R" + std::to_string(r) + "C" + std::to_string(c);
        ws->setValue({r, c}, std::u16string(text.begin(), text.end()));
      }
    }
  }
  ws->select({sheet::Area{1, 1, rows, kColumns}});
  return app;
}

void count(std::int32_t rows, bool runs) {
  auto sheetHooks = std::make_shared<CallHooks>();
  auto sheetApp = makeTable(sheetHooks, rows, runs);
  auto excelCookie = sheetApp->registerAs("Excel.Application");
  auto cadHooks = std::make_shared<CallHooks>();
  auto cadApp = cad::Application::create(cadHooks);
  auto cadCookie = cad::registerRunning(cadApp, "AutoCAD.Application");
  cadApp->picks().push(0.0, rows * kRowHeight);
  cadApp->picks().push(kColumns * kColumnWidth, 0.0);
  tools::TerminalPort port(nullptr);
  port.setOption("CBXBorderThick", "1");
  port.setOption("CBXBorderColor", "1");
  automation::RunState run;
  const std::uint64_t sheetBefore = sheetHooks->callCount();
  excel2cad::RunExcelToCad(run, port);
  const double cells = static_cast<double>(rows) * kColumns;
  std::printf(
      "{\"table\": \"%s\", \"cells\": %.0f, \"sheet_calls_per_cell\": %.3f, "
      "\"cad_calls_per_cell\": %.3f, \"entities\": %zu}\n",
      runs ? "runs" : "plain", cells,
      static_cast<double>(sheetHooks->callCount() - sheetBefore) / cells,
      static_cast<double>(cadHooks->callCount()) / cells, cadApp->drawing().size());
  runningObjects().revoke(cadCookie);
  runningObjects().revoke(excelCookie);
}

}  // namespace

int main(int argc, char** argv) {
  const std::int32_t rows = argc > 1 ? std::atoi(argv[1]) : 2000;
  if (rows < 1) {
    std::fprintf(stderr, "usage: excel2cad_calls [ROWS]\n");
    return 2;
  }
  count(rows, false);
  count(rows, true);
  return 0;
}
