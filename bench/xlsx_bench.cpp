// Load and save of a 100,000-cell workbook: reading the package into the model, saving it back
// unchanged (every part copied as stored), after one edit (one sheet rewritten and deflated),
// a workbook built in memory written from our template, and the file round trip on disk.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "standins/sheet/standin_sheet.h"
#include "standins/sheet/xlsx/workbook_file.h"

namespace sheet = gw::sheet;
namespace xlsx = gw::sheet::xlsx;

namespace {

constexpr std::int32_t kRows = 10000;
constexpr std::int32_t kColumns = 10;  // 100,000 cells

// A table the size of a large conversion: a bold, bordered header row, then rows of a text
// label (a few hundred distinct), an item text of its own, numbers in two formats, a date and
// a boolean.
std::shared_ptr<sheet::Workbook> bigWorkbook() {
  auto book = std::make_shared<sheet::Workbook>(u"Big");
  auto s = book->addSheet(u"Data");
  for (std::int32_t c = 1; c <= kColumns; ++c) {
    s->setValue({1, c}, u"Column " + std::u16string(1, static_cast<char16_t>(u'A' + c - 1)));
    s->setFont({1, c}, sheet::Font{.bold = true});
    s->setBorder({1, c}, sheet::BorderIndex::Bottom,
                 {gw::xlContinuous, gw::xlMedium, gw::xlColorIndexAutomatic});
  }
  for (std::int32_t r = 2; r <= kRows; ++r) {
    s->setValue({r, 1}, u"Group " + std::u16string(1, static_cast<char16_t>(u'A' + r % 26)) +
                            std::u16string(1, static_cast<char16_t>(u'a' + r % 13)));
    s->setValue({r, 2}, u"Item 单元 " + std::u16string(1, static_cast<char16_t>(u'0' + r % 10)) +
                            std::u16string(1, static_cast<char16_t>(0x4E00 + r)));
    for (std::int32_t c = 3; c <= 7; ++c) s->setValue({r, c}, r * 1.25 + c);
    s->setNumberFormat({r, 5}, u"#,##0.00");
    s->setValue({r, 8}, 44927.0 + r % 365);
    s->setNumberFormat({r, 8}, u"m/d/yyyy");
    s->setValue({r, 9}, r % 3 == 0);
    s->setValue({r, 10}, r * 0.001);
  }
  s->setColumnWidth(2, 120.0);
  s->setRowHeight(1, 24.0);
  s->merge({kRows + 2, 1, kRows + 2, 4});
  return book;
}

const std::string& workbookBytes() {
  static const std::string bytes = xlsx::WorkbookFile(bigWorkbook()).toBytes();
  return bytes;
}

void BM_Load(benchmark::State& state) {
  const std::string& bytes = workbookBytes();
  for (auto _ : state) {
    xlsx::WorkbookFile file = xlsx::WorkbookFile::fromBytes(bytes, "big.xlsx", u"big.xlsx");
    benchmark::DoNotOptimize(file.workbook()->sheet(0)->storedCellCount());
  }
  state.counters["cells"] = kRows * kColumns;
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);

void BM_SaveUnchanged(benchmark::State& state) {
  xlsx::WorkbookFile file = xlsx::WorkbookFile::fromBytes(workbookBytes(), "big.xlsx", u"b");
  for (auto _ : state) benchmark::DoNotOptimize(file.toBytes().size());
}
BENCHMARK(BM_SaveUnchanged)->Unit(benchmark::kMillisecond);

void BM_SaveAfterOneEdit(benchmark::State& state) {
  xlsx::WorkbookFile file = xlsx::WorkbookFile::fromBytes(workbookBytes(), "big.xlsx", u"b");
  double value = 0;
  for (auto _ : state) {
    file.workbook()->sheet(0)->setValue({5000, 3}, ++value);
    benchmark::DoNotOptimize(file.toBytes().size());
  }
}
BENCHMARK(BM_SaveAfterOneEdit)->Unit(benchmark::kMillisecond);

void BM_SaveEveryCellEdited(benchmark::State& state) {
  xlsx::WorkbookFile file = xlsx::WorkbookFile::fromBytes(workbookBytes(), "big.xlsx", u"b");
  sheet::Worksheet& s = *file.workbook()->sheet(0);
  double offset = 0;
  for (auto _ : state) {
    ++offset;
    for (std::int32_t r = 2; r <= kRows; ++r)
      for (std::int32_t c = 3; c <= 7; ++c) s.setValue({r, c}, r + c + offset);
    for (std::int32_t r = 2; r <= kRows; ++r)
      s.setValue({r, 2}, u"Edited " + std::u16string(1, static_cast<char16_t>(0x4E00 + r)));
    benchmark::DoNotOptimize(file.toBytes().size());
  }
}
BENCHMARK(BM_SaveEveryCellEdited)->Unit(benchmark::kMillisecond);

void BM_WriteNewWorkbook(benchmark::State& state) {
  auto book = bigWorkbook();
  for (auto _ : state) benchmark::DoNotOptimize(xlsx::WorkbookFile(book).toBytes().size());
}
BENCHMARK(BM_WriteNewWorkbook)->Unit(benchmark::kMillisecond);

void BM_FileRoundTrip(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path path =
      fs::temp_directory_path() / ("gw_xlsx_bench_" + std::to_string(::getpid()) + ".xlsx");
  xlsx::WorkbookFile::fromBytes(workbookBytes(), "big.xlsx", u"b").save(path);
  for (auto _ : state) {
    xlsx::WorkbookFile file = xlsx::WorkbookFile::open(path);
    file.workbook()->sheet(0)->setValue({2, 3}, static_cast<double>(state.iterations()));
    file.save(path);
  }
  fs::remove(path);
}
BENCHMARK(BM_FileRoundTrip)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
