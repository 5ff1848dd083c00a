// One view of gridwell-sheet's grid on sheets of growing size: building the frame (texts,
// spread, grid and border lines, merged areas) should cost the same whatever the sheet holds,
// since only the rows and columns in view are visited.
#include <benchmark/benchmark.h>

#include "programs/sheet/core/grid_frame.h"

namespace {

using namespace gw::sheet;
using gw::programs::sheet::GridAxis;

// `rows` rows of ten columns: texts, numbers, a bottom border on every fifth row, a merged
// pair every hundred rows, some columns and rows with sizes of their own.
Worksheet filled(std::int32_t rows) {
  Worksheet sheet(u"S");
  for (std::int32_t r = 1; r <= rows; ++r) {
    for (std::int32_t c = 1; c <= 10; ++c) {
      if (c % 2)
        sheet.setValue({r, c}, u"text " + std::u16string(static_cast<std::size_t>(c), u'x'));
      else
        sheet.setValue({r, c}, double(r * c));
      if (r % 5 == 0)
        sheet.setBorder({r, c}, BorderIndex::Bottom, {gw::xlContinuous, gw::xlThin, 3});
    }
    if (r % 100 == 0) sheet.merge({r, 2, r, 3});
    if (r % 37 == 0) sheet.setRowHeight(r, 30);
  }
  for (std::int32_t c = 1; c <= 10; c += 3) sheet.setColumnWidth(c, 80);
  return sheet;
}

void BM_FrameInTheMiddle(benchmark::State& state) {
  const auto rows = static_cast<std::int32_t>(state.range(0));
  const Worksheet sheet = filled(rows);
  const GridAxis columns(sheet, GridAxis::Kind::Columns), lines(sheet, GridAxis::Kind::Rows);
  const auto measure = [](const Cell& cell, CellRef) {
    return cell.text() ? static_cast<int>(cell.text()->size()) * 7 : 40;
  };
  for (auto _ : state) {
    auto frame =
        gw::programs::sheet::buildFrame(sheet, columns, lines, {rows / 2, 1}, 1600, 1000, measure);
    benchmark::DoNotOptimize(frame);
  }
  state.counters["stored_cells"] = double(sheet.storedCellCount());
}
BENCHMARK(BM_FrameInTheMiddle)->Arg(1000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
