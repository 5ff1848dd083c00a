// gridwell-cli end to end: a workbook file of 10,000 bordered cells (100 rows × 100 columns)
// opened, drawn into a new drawing through the Excel→ACAD command and the drawing saved, all in
// one call as the command line runs it; plus the way back, the drawing's texts into a sheet.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/text.h"
#include "standins/sheet/standin_sheet.h"
#include "standins/sheet/xlsx/workbook_file.h"
#include "tools/cli/cli_run.h"

namespace {

namespace fs = std::filesystem;
using namespace gw;

// The table is 100 × 100, so 10,000 cells; the per-cell counters below divide by this product.
constexpr int kRows = 100;
constexpr int kColumns = 100;

fs::path workFolder() {
  // Built once per process by the static lambda, so every benchmark shares one folder;
  // create_directories does not fail when it already exists.
  static const fs::path folder = [] {
    fs::path p = fs::temp_directory_path() / "gw_cli_bench";
    fs::create_directories(p);
    return p;
  }();
  return folder;
}

// The workbook: every cell holds "r,c", thin borders all round, the selection A1:CV100.
fs::path makeWorkbookFile() {
  // Each call builds the sheet again and saves over cells.xlsx.
  fs::path path = workFolder() / "cells.xlsx";
  auto app = sheet::Application::create();
  auto book = app->addWorkbook(u"cells.xlsx");
  auto ws = book->addSheet(u"Sheet1");
  sheet::Border thin{xlContinuous, xlThin, xlColorIndexAutomatic};
  for (int r = 1; r <= kRows; ++r) {
    for (int c = 1; c <= kColumns; ++c) {
      sheet::CellRef cell{r, c};
      ws->setValue(cell, utf8ToUtf16(std::to_string(r) + "," + std::to_string(c)));
      ws->setBorder(cell, sheet::BorderIndex::Top, thin);
      ws->setBorder(cell, sheet::BorderIndex::Left, thin);
      // Top and Left go on every cell, Bottom only on row 100 and Right only on column 100, so
      // each grid line is set once, e.g. the line between rows 5 and 6 comes from row 6's Top.
      if (r == kRows) ws->setBorder(cell, sheet::BorderIndex::Bottom, thin);
      if (c == kColumns) ws->setBorder(cell, sheet::BorderIndex::Right, thin);
    }
  }
  // The selection covers the whole table, A1:CV100.
  ws->select({sheet::Area{1, 1, kRows, kColumns}});
  sheet::xlsx::WorkbookFile(book).save(path);
  return path;
}

cli::Streams quiet() {
  // Opened once and shared by both streams, so the command's output costs no terminal time.
  static std::FILE* sink = std::fopen("/dev/null", "w");
  cli::Streams streams;
  streams.out = streams.err = sink;
  return streams;
}

void SheetToDrawing(benchmark::State& state) {
  const fs::path book = makeWorkbookFile();
  const fs::path drawing = workFolder() / "cells.dxf";
  for (auto _ : state) {
    // The whole command line runs in one timed call, overwriting cells.dxf each iteration.
    int status = cli::runCommandLine({"excel2cad", "--sheet", book.string(), "--out",
                                      drawing.string(), "--pick", "0,1000", "--pick", "4000,0"},
                                     quiet());
    // Any status other than kConverted reports the run as failed.
    if (status != cli::kConverted) state.SkipWithError("excel2cad failed");
  }
  state.counters["cells"] = kRows * kColumns;
  // The rate of cells × iterations over time, inverted, gives the time per cell.
  state.counters["us_per_cell"] = benchmark::Counter(
      static_cast<double>(kRows * kColumns),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(SheetToDrawing)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void DrawingToSheet(benchmark::State& state) {
  const fs::path book = makeWorkbookFile();
  const fs::path drawing = workFolder() / "cells-in.dxf";
  // An untimed forward run makes the drawing once, so the loop times only cad2excel.
  cli::runCommandLine({"excel2cad", "--sheet", book.string(), "--out", drawing.string(), "--pick",
                       "0,1000", "--pick", "4000,0"},
                      quiet());
  const fs::path out = workFolder() / "cells-back.xlsx";
  for (auto _ : state) {
    // These picks lie one unit outside the 0..4000 × 0..1000 rectangle given to excel2cad above.
    int status = cli::runCommandLine({"cad2excel", "--drawing", drawing.string(), "--out",
                                      out.string(), "--pick", "-1,1001", "--pick", "4001,-1"},
                                     quiet());
    if (status != cli::kConverted) state.SkipWithError("cad2excel failed");
  }
}
BENCHMARK(DrawingToSheet)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
