// Excel→ACAD of a whole sheet (A1:XFD1048576) that holds a value in its first and its last cell,
// and of one where a column and a row of values cross as well (every row and many columns hold
// something, the cells that do are few): a walk over every cell took hours. The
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
#include "time_bound.h"
#include "tools/terminal_port.h"

namespace {

using namespace gw;

// A walk over the cells that hold something reads a few dozen members per cell.
constexpr std::uint64_t kCallsPerUsedCell = 200;

// The whole sheet selected, with values in A1..A`cross`, in row 1 up to column `cross` and in
// XFD1048576.
std::shared_ptr<sheet::Application> wholeSheet(std::shared_ptr<CallHooks> hooks,
                                               std::int32_t cross) {
  auto app = sheet::Application::create(std::move(hooks));
  auto ws = app->addWorkbook(u"Bench")->addSheet(u"Sheet1");
  ws->setValue({1, 1}, std::u16string(u"first"));
  ws->setValue({sheet::kMaxRows, sheet::kMaxColumns}, std::u16string(u"last"));
  for (std::int32_t k = 2; k <= cross; ++k) {
    ws->setValue({k, 1}, static_cast<double>(k));
    if (k <= sheet::kMaxColumns) ws->setValue({1, k}, static_cast<double>(k));
  }
  ws->select({sheet::Area{1, 1, sheet::kMaxRows, sheet::kMaxColumns}});
  return app;
}

void BM_WholeSheet(benchmark::State& state) {
  const auto cross = static_cast<std::int32_t>(state.range(0));
  auto sheetHooks = std::make_shared<CallHooks>();
  auto sheetApp = wholeSheet(sheetHooks, cross);
  const std::size_t values = 2 * static_cast<std::size_t>(cross);  // A1 once, XFD1048576
  auto excelCookie = sheetApp->registerAs("Excel.Application");
  // Each used cell is read with its four neighbours.
  const std::uint64_t bound = kCallsPerUsedCell * 5 * (values + 2);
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
    automation::RunState run;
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
    if (failed || calls > bound || entities != values) {
      gw::bench::failBound(state, "the run walked the blank cells or did not draw the values");
      break;
    }
  }
  runningObjects().revoke(excelCookie);
  state.counters["sheet_calls"] = static_cast<double>(calls);
  state.counters["entities"] = static_cast<double>(entities);
}

// Argument: how far the column and the row of values reach from A1.
BENCHMARK(BM_WholeSheet)
    ->ArgName("cross")
    ->Arg(1)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

}  // namespace

int main(int argc, char** argv) {
  return gw::bench::runBenchmarks(argc, argv);
}
