// The spreadsheet half of Excel→ACAD: every cell of a 20,000-cell bordered table read as the
// drawing pass reads it (merge area, sizes, alignment, font, text character by character,
// six borders with weight and colour), against the in-memory spreadsheet alone. Shows what
// the stand-in spreadsheet costs per cell read, apart from the drawing.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "excel2cad/capture_cell.h"
#include "platform/automation.h"
#include "standins/sheet/standin_sheet.h"
#include "standins/sheet/xlsx/workbook_file.h"

namespace {

using namespace gw;

constexpr std::int32_t kRows = 2000;
constexpr std::int32_t kColumns = 10;

// A bordered table as the end-to-end benchmark draws it: the workbook that
// bench/make_bordered_table.py writes, when GW_CAPTURE_TABLE names one, else one built here
// with every cell bordered and holding a short text.
std::shared_ptr<sheet::Application> makeApplication() {
  auto app = sheet::Application::create(std::make_shared<CallHooks>());
  if (const char* path = std::getenv("GW_CAPTURE_TABLE")) {
    sheet::xlsx::WorkbookFile::open(path).addTo(*app);
    return app;
  }
  auto ws = app->addWorkbook(u"Bench")->addSheet(u"Table");
  for (std::int32_t r = 1; r <= kRows; ++r) {
    for (std::int32_t c = 1; c <= kColumns; ++c) {
      sheet::Border b{xlContinuous, xlThin, xlColorIndexAutomatic};
      for (auto edge : {sheet::BorderIndex::Top, sheet::BorderIndex::Left,
                        sheet::BorderIndex::Bottom, sheet::BorderIndex::Right}) {
        ws->setBorder({r, c}, edge, b);
      }
      std::u16string text = u"R0C0";
      text[1] = static_cast<char16_t>(u'0' + r % 10);
      text[3] = static_cast<char16_t>(u'0' + c % 10);
      ws->setValue({r, c}, text);
    }
  }
  return app;
}

void BM_CaptureTable(benchmark::State& state) {
  auto app = makeApplication();
  Variant excel = app->asVariant();
  excel2cad::TExcelRangeInfo info;
  info.ColumnCount = kColumns;
  info.RowCount = kRows;
  std::size_t textLength = 0;
  for (auto _ : state) {
    for (std::int32_t row = info.FirstRow; row <= info.LastRow(); ++row) {
      for (std::int32_t column = info.FirstColumn; column <= info.LastColumn(); ++column) {
        excel2cad::TExcelCellItem item =
            excel2cad::CaptureCell(excel, row, column, info, true, true);
        textLength += item.Text.size();
      }
    }
  }
  benchmark::DoNotOptimize(textLength);
  state.counters["time_per_cell"] =
      benchmark::Counter(kRows * kColumns, benchmark::Counter::kIsIterationInvariantRate |
                                               benchmark::Counter::kInvert);
}
BENCHMARK(BM_CaptureTable)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
