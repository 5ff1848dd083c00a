// ACAD→Excel on tables of 1,000, 10,000 and 100,000 captured texts, stage by stage: capture
// from the selection set, grid reconstruction, sheet output. Each stage should cost no more
// than n log n (the sorts); capture and output are linear in the automation calls they make.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "automation/run_state.h"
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

// 1,000, 10,000 and 100,000 texts, with the fitted growth.
void tableSizes(benchmark::internal::Benchmark* b) {
  b->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);
  b->Complexity(benchmark::oNLogN);
}

BENCHMARK(Capture)->Apply(tableSizes);
BENCHMARK(Grid)->Apply(tableSizes);
BENCHMARK(Output)->Apply(tableSizes);

}  // namespace

BENCHMARK_MAIN();
