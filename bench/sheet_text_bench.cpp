// One paint of gridwell-sheet's grid holding a very long cell text (up to the spreadsheet's
// 32,767 characters a cell, and beyond it as a file may hold): a paint should cost about as
// much as a paint of short texts, since only what can show of the text is laid out. Each
// benchmark has a bound (see time_bound.h). Runs on the offscreen platform.
#include <QApplication>
#include <QPixmap>

#include "programs/common/document_fonts.h"
#include "programs/sheet/sheet_view.h"
#include "time_bound.h"

namespace {

using namespace std::chrono_literals;
using gw::programs::sheet::OpenWorkbook;
using gw::programs::sheet::SheetView;

// `length` characters of words of five letters and a space; in A1 alone (so that it spreads
// over the empty row) or wrapped in B2.
std::u16string longText(std::int64_t length) {
  std::u16string text;
  text.reserve(static_cast<std::size_t>(length));
  for (std::int64_t i = 0; i < length; ++i)
    text.push_back(i % 6 == 5 ? u' ' : static_cast<char16_t>(u'a' + i % 26));
  return text;
}

void paintWith(benchmark::State& state, bool wrap) {
  const auto length = state.range(0);
  auto workbook = OpenWorkbook::create();
  const gw::sheet::CellRef cell = wrap ? gw::sheet::CellRef{2, 2} : gw::sheet::CellRef{1, 1};
  workbook->activeSheet()->setValue(cell, longText(length));
  if (wrap) {
    workbook->activeSheet()->setWrapText(cell, true);
    workbook->activeSheet()->setRowHeight(2, 400);
  }
  SheetView view;
  view.resize(1200, 800);
  view.showWorkbook(workbook);
  gw::bench::runBounded(state, 2000ms, [&] {
    const QPixmap painted = view.viewport()->grab();
    benchmark::DoNotOptimize(painted.cacheKey());
  });
  state.counters["characters"] = double(length);
}

void BM_PaintLongText(benchmark::State& state) {
  paintWith(state, false);
}
void BM_PaintLongWrappedText(benchmark::State& state) {
  paintWith(state, true);
}
BENCHMARK(BM_PaintLongText)->Arg(100)->Arg(32767)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintLongWrappedText)
    ->Arg(100)
    ->Arg(32767)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  gw::programs::installDocumentFontSubstitutions();
  return gw::bench::runBenchmarks(argc, argv);
}
