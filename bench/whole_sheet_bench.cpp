// Excel→ACAD of a whole sheet (A1:XFD1048576) that holds a value in its first and its last cell
// and a second sheet-wide case with a column of values: a walk over every cell took hours. The
// run is bounded by the calls the spreadsheet serves: past the bound it is ended and the
// benchmark fails, so a walk over the blank cells shows as a failure, not as a freeze.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "automation/run_state.h"
#include "excel2cad/excel_to_cad.h"
#include "platform/automation.h"
#include "standins/cad/application.h"
#include "standins/sheet/standin_sheet.h"
#include "tools/terminal_port.h"

namespace {

using namespace gw;

// A walk over the cells that hold something reads a few dozen members per cell.
constexpr std::uint64_t kCallsPerUsedCell = 200;

// The whole sheet selected, with values in A1..A`columnRows` and XFD1048576.
std::shared_ptr<sheet::Application> wholeSheet(std::shared_ptr<CallHooks> hooks,
                                               std::int32_t columnRows) {
  auto app = sheet::Application::create(std::move(hooks));
  auto ws = app->addWorkbook(u"Bench")->addSheet(u"Sheet1");
  ws->setValue({1, 1}, std::u16string(u"first"));
  ws->setValue({sheet::kMaxRows, sheet::kMaxColumns}, std::u16string(u"last"));
  for (std::int32_t row = 2; row <= columnRows; ++row)
    ws->setValue({row, 1}, static_cast<double>(row));
  ws->select({sheet::Area{1, 1, sheet::kMaxRows, sheet::kMaxColumns}});
  return app;
}

void BM_WholeSheet(benchmark::State& state) {
  const auto columnRows = static_cast<std::int32_t>(state.range(0));
  auto sheetHooks = std::make_shared<CallHooks>();
  auto sheetApp = wholeSheet(sheetHooks, columnRows);
  auto excelCookie = sheetApp->registerAs("Excel.Application");
  // Each used cell is read with its neighbours to the right and below.
  const std::uint64_t bound = kCallsPerUsedCell * 4 * static_cast<std::uint64_t>(columnRows + 2);
  std::uint64_t startCalls = 0;
  sheetHooks->runOn("*", "*", When::always(), [&] {
    if (sheetHooks->callCount() - startCalls > bound)
      throw std::runtime_error("the spreadsheet was asked more than the bound");
  });
  tools::TerminalPort port(nullptr);
  std::uint64_t calls = 0;
  std::size_t entities = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto cadApp = cad::Application::create(std::make_shared<CallHooks>());
    auto cadCookie = cad::registerRunning(cadApp, "AutoCAD.Application");
    cadApp->picks().push(0.0, 1000.0);
    cadApp->picks().push(1000.0, 0.0);
    run::RunState run;
    startCalls = sheetHooks->callCount();
    state.ResumeTiming();

    bool failed = false;
    try {
      excel2cad::RunExcelToCad(run, port);
    } catch (const std::exception&) {
      failed = true;  // the bound was passed
    }

    state.PauseTiming();
    calls = sheetHooks->callCount() - startCalls;
    entities = cadApp->drawing().size();
    runningObjects().revoke(cadCookie);
    state.ResumeTiming();
    if (failed || calls > bound || entities != static_cast<std::size_t>(columnRows + 1)) {
      state.SkipWithError("the run walked the blank cells or did not draw the values");
      break;
    }
  }
  runningObjects().revoke(excelCookie);
  state.counters["sheet_calls"] = static_cast<double>(calls);
  state.counters["entities"] = static_cast<double>(entities);
}

// Argument: the rows of column A holding a value from A1 down (besides XFD1048576).
BENCHMARK(BM_WholeSheet)
    ->ArgName("column_rows")
    ->Arg(1)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
