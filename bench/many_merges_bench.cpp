// Saving a workbook whose sheet holds many merged areas after a cell of it changed, as
// ACAD→Excel does when it writes into such a workbook: once every merged area was compared
// with every one the file held (a million took minutes). The save must stay near linear: past
// kBoundPerArea per merged area the benchmark fails.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "standins/sheet/standin_sheet.h"
#include "standins/sheet/xlsx/workbook_file.h"
#include "time_bound.h"

namespace sheet = gw::sheet;
namespace xlsx = gw::sheet::xlsx;

namespace {

// A near-linear save takes about 2 µs per merged area on this machine.
constexpr double kBoundPerArea = 20e-6;  // seconds

// `areas` merged areas of two cells each, a thousand to a row.
std::string workbookOfMerges(std::int32_t areas) {
  auto book = std::make_shared<sheet::Workbook>(u"Merges");
  auto s = book->addSheet(u"Sheet1");
  for (std::int32_t k = 0; k < areas; ++k) {
    const std::int32_t row = k / 1000 + 1, column = (k % 1000) * 2 + 1;
    s->merge({row, column, row, column + 1});
  }
  return xlsx::WorkbookFile(book).toBytes();
}

void BM_SaveAfterAnEdit(benchmark::State& state) {
  const auto areas = static_cast<std::int32_t>(state.range(0));
  xlsx::WorkbookFile file =
      xlsx::WorkbookFile::fromBytes(workbookOfMerges(areas), "merges.xlsx", u"merges.xlsx");
  double value = 0;
  for (auto _ : state) {
    file.workbook()->sheet(0)->setValue({1, 1}, ++value);
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(file.toBytes().size());
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    if (took.count() > kBoundPerArea * areas) {
      gw::bench::failBound(state, "the save took more than the bound per merged area");
      break;
    }
  }
  state.counters["areas"] = areas;
}
BENCHMARK(BM_SaveAfterAnEdit)
    ->ArgName("areas")
    ->Arg(30000)
    ->Arg(300000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return gw::bench::runBenchmarks(argc, argv);
}
