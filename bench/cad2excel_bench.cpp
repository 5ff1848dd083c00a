// ACAD→Excel on tables of 1,000, 10,000 and 100,000 captured texts, stage by stage: capture
// from the selection set, grid reconstruction, sheet output. Each stage should cost no more
// than n log n (the sorts); capture and output are linear in the automation calls they make.
// Whole runs on a lined table of a few hundred texts report the automation calls per captured
// text into each application, which is what a live run costs.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "automation/run_state.h"
#include "cad2excel/cad_to_excel.h"
#include "cad2excel/entity_capture.h"
#include "cad2excel/grid_reconstruction.h"
#include "cad2excel/sheet_output.h"
#include "platform/automation.h"
#include "platform/text.h"
#include "standins/cad/application.h"
#include "standins/sheet/standin_sheet.h"
#include "tools/terminal_port.h"

namespace {

using namespace gw;

constexpr std::int64_t kColumns = 50;

// A drawing holding a table of `count` TEXT entities, 50 columns wide, all selected into a set.
struct CapturedTable {
  std::shared_ptr<cad::Application> app = cad::Application::create();
  Variant selectionSet;
};

CapturedTable& tableOf(std::int64_t count) {
  static std::map<std::int64_t, CapturedTable> made;
  CapturedTable& table = made[count];
  if (table.selectionSet.isObject()) return table;
  for (std::int64_t k = 0; k < count; ++k) {
    const double x = 100.0 + static_cast<double>(k % kColumns) * 30.0;
    const double y = 100.0 + static_cast<double>(k / kColumns) * 10.0;
    table.app->drawing().addText(u"T" + utf8ToUtf16(std::to_string(k)), {x, y, 0.0}, 2.5);
  }
  Variant doc = table.app->asVariant().get("ActiveDocument");
  table.selectionSet = doc.get("SelectionSets").call("Add", {"XWriteSelect"});
  table.selectionSet.call("Select", {std::int32_t{5}});
  return table;
}

void Capture(benchmark::State& state) {
  CapturedTable& table = tableOf(state.range(0));
  tools::TerminalPort port(nullptr);  // shows nothing, the design values of the options
  for (auto _ : state) {
    cad2excel::TextCapture capture = cad2excel::CaptureTexts(table.selectionSet, port);
    benchmark::DoNotOptimize(capture.texts.data());
  }
  state.SetComplexityN(state.range(0));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void Grid(benchmark::State& state) {
  tools::TerminalPort port(nullptr);  // shows nothing, the design values of the options
  const cad2excel::TextCapture captured =
      cad2excel::CaptureTexts(tableOf(state.range(0)).selectionSet, port);
  for (auto _ : state) {
    state.PauseTiming();
    cad2excel::TextCapture capture = captured;
    state.ResumeTiming();
    cad2excel::TableSize size = cad2excel::ReconstructGrid(capture, port);
    benchmark::DoNotOptimize(size);
  }
  state.SetComplexityN(state.range(0));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void Output(benchmark::State& state) {
  tools::TerminalPort port(nullptr);  // shows nothing, the design values of the options
  cad2excel::TextCapture capture =
      cad2excel::CaptureTexts(tableOf(state.range(0)).selectionSet, port);
  const cad2excel::TableSize size = cad2excel::ReconstructGrid(capture, port);
  auto sheetApp = sheet::Application::create();
  sheetApp->addWorkbook(u"Book1")->addSheet(u"Sheet1");
  automation::RunState run;
  run.excelApplication = sheetApp->asVariant();
  for (auto _ : state) {
    cad2excel::OutputEnd end = cad2excel::WriteTable(run, port, capture.texts, size);
    benchmark::DoNotOptimize(end);
  }
  state.SetComplexityN(state.range(0));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// A table of `rows` × 10 cells drawn with LINE borders, a TEXT in every cell (every fifth a
// number shown with two decimals, every seventh underlined).
std::shared_ptr<cad::Application> linedTable(std::shared_ptr<CallHooks> hooks, std::int32_t rows) {
  constexpr std::int32_t kLinedColumns = 10;
  constexpr double kWidth = 30.0;
  constexpr double kHeight = 10.0;
  auto app = cad::Application::create(std::move(hooks));
  cad::Drawing& drawing = app->drawing();
  const double right = kLinedColumns * kWidth;
  const double bottom = -rows * kHeight;
  for (std::int32_t r = 0; r <= rows; ++r)
    drawing.addLine({0, -r * kHeight, 0}, {right, -r * kHeight, 0});
  for (std::int32_t c = 0; c <= kLinedColumns; ++c)
    drawing.addLine({c * kWidth, 0, 0}, {c * kWidth, bottom, 0});
  for (std::int32_t r = 0; r < rows; ++r)
    for (std::int32_t c = 0; c < kLinedColumns; ++c) {
      const std::int32_t n = r * kLinedColumns + c;
      std::u16string text = u"T" + utf8ToUtf16(std::to_string(n));
      if (n % 5 == 0) text = utf8ToUtf16(std::to_string(n)) + u".50";
      if (n % 7 == 0) text = u"%%u" + text + u"%%u";
      drawing.addText(text, {c * kWidth + 2.0, -(r + 1) * kHeight + 3.0, 0}, 2.5);
    }
  return app;
}

// One whole run on a lined table of range(0) rows, the grid from its lines (range(1) = 1) or
// from its texts (0), into a new sheet each time.
void WholeRunCalls(benchmark::State& state) {
  const auto rows = static_cast<std::int32_t>(state.range(0));
  const bool byLines = state.range(1) != 0;
  auto cadHooks = std::make_shared<CallHooks>();
  auto cadApp = linedTable(cadHooks, rows);
  auto cadCookie = cad::registerRunning(cadApp, "AutoCAD.Application");
  tools::TerminalPort port(nullptr);
  port.setOption("CBGridLines", byLines ? "1" : "0");

  std::uint64_t cadCalls = 0, sheetCalls = 0;
  const double texts = rows * 10.0;
  for (auto _ : state) {
    state.PauseTiming();
    auto sheetHooks = std::make_shared<CallHooks>();
    auto sheetApp = sheet::Application::create(sheetHooks);
    sheetApp->addWorkbook(u"Book1")->addSheet(u"Sheet1");
    auto sheetCookie = sheetApp->registerAs("Excel.Application");
    cadApp->picks().push(-1.0, 1.0);
    cadApp->picks().push(301.0, -rows * 10.0 - 1.0);
    automation::RunState run;
    const std::uint64_t cadBefore = cadHooks->callCount();
    state.ResumeTiming();

    cad2excel::RunCadToExcel(run, port);

    state.PauseTiming();
    cadCalls = cadHooks->callCount() - cadBefore;
    sheetCalls = sheetHooks->callCount();
    runningObjects().revoke(sheetCookie);
    state.ResumeTiming();
  }
  runningObjects().revoke(cadCookie);
  state.counters["cad_calls_per_text"] = static_cast<double>(cadCalls) / texts;
  state.counters["sheet_calls_per_text"] = static_cast<double>(sheetCalls) / texts;
}

// 1,000, 10,000 and 100,000 texts, with the fitted growth.
void tableSizes(benchmark::internal::Benchmark* b) {
  b->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);
  b->Complexity(benchmark::oNLogN);
}

BENCHMARK(Capture)->Apply(tableSizes);
BENCHMARK(Grid)->Apply(tableSizes);
BENCHMARK(Output)->Apply(tableSizes);
BENCHMARK(WholeRunCalls)
    ->ArgNames({"rows", "by_lines"})
    ->ArgsProduct({{30, 300}, {1, 0}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
