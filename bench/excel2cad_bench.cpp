// Excel→ACAD at scale: generated tables of 1,000 to 100,000 cells (grid borders of two
// weights and two colours, merged areas, plain and superscript texts) drawn between the
// in-memory spreadsheet and CAD program. Reports time and automation calls per cell; the time
// per cell (processor time of the process, so that other work on the machine does not count)
// must stay flat as the table grows.
#include <benchmark/benchmark.h>

#include <map>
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
constexpr double kRowHeight = 18.0;

// B2 onwards, kColumns wide: every cell bordered (the first column thick and red), a text of
// four characters in every cell (every thirteenth "m2" with a superscript), a 1 × 2 merged area
// every 7th row and a 2 × 2 one every 11th.
std::shared_ptr<sheet::Application> makeWorkbook(std::shared_ptr<CallHooks> hooks,
                                                 std::int32_t rows, bool customRowHeights) {
  auto app = sheet::Application::create(std::move(hooks));
  auto ws = app->addWorkbook(u"Bench")->addSheet(u"Table");
  const std::int32_t top = 2, left = 2, bottom = top + rows - 1, right = left + kColumns - 1;
  ws->setColumnWidths(left, right, kColumnWidth);
  if (customRowHeights)
    ws->setRowHeights(top, bottom, kRowHeight);
  else
    ws->setDefaultRowHeight(kRowHeight);
  sheet::Font superscript;
  superscript.position = sheet::VerticalPosition::Superscript;
  for (std::int32_t r = top; r <= bottom; ++r) {
    for (std::int32_t c = left; c <= right; ++c) {
      sheet::Border b{xlContinuous, xlThin, xlColorIndexAutomatic};
      if (c == left) b = {xlContinuous, xlThick, 3};
      for (auto edge : {sheet::BorderIndex::Top, sheet::BorderIndex::Left,
                        sheet::BorderIndex::Bottom, sheet::BorderIndex::Right}) {
        ws->setBorder({r, c}, edge, b);
      }
      std::int32_t n = (r - top) * kColumns + (c - left);
      if (n % 13 == 0) {
        ws->setRichText({r, c}, {{u"m", sheet::Font{}}, {u"2", superscript}});
      } else {
        // The same length in every cell, so that the character scan costs the same.
        std::u16string text = u"表A0x";
        text[1] = static_cast<char16_t>(u'A' + n % 26);
        text[3] = static_cast<char16_t>(u'0' + n % 10);
        ws->setValue({r, c}, text);
      }
    }
  }
  for (std::int32_t r = top; r <= bottom; ++r) {
    if (r % 7 == 0) ws->merge(sheet::Area{r, left + 2, r, left + 3});
    if (r % 11 == 0 && r < bottom) ws->merge(sheet::Area{r, left + 6, r + 1, left + 7});
  }
  ws->select({sheet::Area{top, left, bottom, right}});
  return app;
}

void BM_DrawTable(benchmark::State& state) {
  const auto cells = static_cast<std::int32_t>(state.range(0));
  const std::int32_t rows = cells / kColumns;
  auto sheetHooks = std::make_shared<CallHooks>();
  auto sheetApp = makeWorkbook(sheetHooks, rows, state.range(1) != 0);
  auto excelCookie = sheetApp->registerAs("Excel.Application");
  tools::TerminalPort port(nullptr);  // shows nothing; both border options on
  port.setOption("CBXBorderThick", "1");
  port.setOption("CBXBorderColor", "1");
  const double width = kColumns * kColumnWidth, height = rows * kRowHeight;

  std::uint64_t calls = 0, sheetCalls = 0, cadCalls = 0, entities = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto cadHooks = std::make_shared<CallHooks>();
    auto cadApp = cad::Application::create(cadHooks);
    auto cadCookie = cad::registerRunning(cadApp, "AutoCAD.Application");
    cadApp->picks().push(0.0, height);
    cadApp->picks().push(width, 0.0);
    automation::RunState run;
    const std::uint64_t sheetBefore = sheetHooks->callCount();
    state.ResumeTiming();

    excel2cad::RunExcelToCad(run, port);

    state.PauseTiming();
    sheetCalls = sheetHooks->callCount() - sheetBefore;
    cadCalls = cadHooks->callCount();
    calls = sheetCalls + cadCalls;
    entities = cadApp->drawing().size();
    runningObjects().revoke(cadCookie);
    cadApp.reset();
    state.ResumeTiming();
  }
  runningObjects().revoke(excelCookie);

  const double perCell = 1.0 / static_cast<double>(cells);
  state.counters["time_per_cell"] =
      benchmark::Counter(static_cast<double>(cells), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
  state.counters["calls_per_cell"] = static_cast<double>(calls) * perCell;
  state.counters["sheet_calls_per_cell"] = static_cast<double>(sheetCalls) * perCell;
  state.counters["cad_calls_per_cell"] = static_cast<double>(cadCalls) * perCell;
  state.counters["entities"] = static_cast<double>(entities);
}

// Second argument: 1 when every row has a height of its own (as a sheet whose rows were sized
// by hand), 0 when all rows take the sheet's default height. The span reads of each cell ask
// the spreadsheet for the height of the rows from the table's first row down to the cell's.
BENCHMARK(BM_DrawTable)
    ->ArgNames({"cells", "own_row_heights"})
    ->ArgsProduct({{1000, 10000, 100000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
