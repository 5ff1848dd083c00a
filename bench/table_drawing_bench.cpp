// The drawing half of a bordered table: for every cell of a grid, the calls the table code
// makes on the CAD program (its MTEXT, and its top and left borders lengthening the table
// lines they continue; the bottom and right edges at the last row and column), into a new
// drawing kept in step with its file, as gridwell-cli draws. Reports processor time and CAD
// calls per cell; the spreadsheet's half is excel2cad_bench's.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "excel2cad/border_segment.h"
#include "excel2cad/cell_mtext.h"
#include "platform/call_hooks.h"
#include "standins/cad/application.h"
#include "standins/cad/file/drawing_file.h"

namespace {

using namespace gw;

constexpr std::int32_t kColumns = 10;
constexpr double kColumnWidth = 100.0;
constexpr double kRowHeight = 10.0;

void BM_DrawTableIntoDrawing(benchmark::State& state) {
  const auto cells = static_cast<std::int32_t>(state.range(0));
  const std::int32_t rows = cells / kColumns;
  excel2cad::TBorderOptions options{true, true, {0.0, 0.35, 0.7}};
  std::uint64_t cadCalls = 0, entities = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto hooks = std::make_shared<CallHooks>();
    auto app = cad::Application::create(hooks);
    auto file = cad::file::DrawingFile::create(app);
    Variant document = app->asVariant().get("ActiveDocument");
    excel2cad::TCadTarget target{document, document.get("ModelSpace")};
    const std::uint64_t before = hooks->callCount();
    state.ResumeTiming();

    for (std::int32_t r = 0; r < rows; ++r) {
      const double top = (rows - r) * kRowHeight, bottom = top - kRowHeight;
      for (std::int32_t c = 0; c < kColumns; ++c) {
        const double left = c * kColumnWidth, right = left + kColumnWidth;
        // The first column thick and red, the others thin in the automatic colour.
        const std::int32_t weight = c == 0 ? 2 : 1, colour = c == 0 ? 1 : 256;
        excel2cad::DrawBorderSegment(target, options, {left, top}, {right, top}, weight, colour,
                                     true);
        excel2cad::DrawBorderSegment(target, options, {left, top}, {left, bottom}, weight, colour,
                                     true);
        std::u16string text = u"表A0x";
        text[1] = static_cast<char16_t>(u'A' + (r * kColumns + c) % 26);
        excel2cad::AddCellMText(target.ModelSpace,
                                {left + 0.6, top - 1.25, kColumnWidth - 2.0, 1, 2.5}, text);
        if (r == rows - 1)
          excel2cad::DrawBorderSegment(target, options, {left, bottom}, {right, bottom}, weight,
                                       colour, true);
        if (c == kColumns - 1)
          excel2cad::DrawBorderSegment(target, options, {right, top}, {right, bottom}, weight,
                                       colour, true);
      }
    }

    state.PauseTiming();
    cadCalls = hooks->callCount() - before;
    entities = app->drawing().size();
    state.ResumeTiming();
  }
  state.counters["time_per_cell"] =
      benchmark::Counter(static_cast<double>(cells), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
  state.counters["cad_calls_per_cell"] = static_cast<double>(cadCalls) / cells;
  state.counters["entities"] = static_cast<double>(entities);
}

BENCHMARK(BM_DrawTableIntoDrawing)
    ->ArgName("cells")
    ->Arg(20000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
