// gridwell-word opening a text of one very long line (no paragraph break in it) and showing
// it: the time to the first paint should grow in proportion to the line's length. Each
// benchmark has a bound (see time_bound.h). Runs on the offscreen platform.
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTemporaryDir>

#include "programs/common/document_fonts.h"
#include "programs/word/word_window.h"
#include "time_bound.h"

namespace {

using namespace std::chrono_literals;

// `length` characters, then one paragraph end: one word without a place to wrap at, or words
// of five letters and a space.
QByteArray longLine(std::int64_t length, bool spaced) {
  QByteArray text;
  text.reserve(static_cast<qsizetype>(length) + 1);
  for (std::int64_t i = 0; i < length; ++i)
    text.append(spaced && i % 6 == 5 ? ' ' : static_cast<char>('a' + i % 26));
  text.append('\n');
  return text;
}

void BM_OpenAndShowLongLine(benchmark::State& state) {
  const auto length = state.range(0);
  const bool spaced = state.range(1) != 0;
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("line.txt"));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(longLine(length, spaced)) != length + 1) {
    state.SkipWithError("cannot write the text file");
    return;
  }
  file.close();
  QSettings settings(dir.filePath(QStringLiteral("gridwell-word.ini")), QSettings::IniFormat);
  gw::programs::word::WordWindow window(&settings);
  window.resize(800, 600);
  window.show();
  // A text of 50 MB takes about a second to read and show on a quiet machine.
  const auto bound = length > 1000000 ? 15000ms : 3000ms;
  gw::bench::runBounded(state, bound, [&] {
    if (!window.openFile(path)) state.SkipWithError("the text did not open");
    QCoreApplication::processEvents();
    const QPixmap painted = window.textView()->viewport()->grab();
    benchmark::DoNotOptimize(painted.cacheKey());
  });
  state.counters["characters"] = double(length);
}
BENCHMARK(BM_OpenAndShowLongLine)
    ->ArgNames({"characters", "spaced"})
    ->ArgsProduct({{1000, 250000, 1000000}, {0, 1}})
    ->Args({50000000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  gw::programs::installDocumentFontSubstitutions();
  return gw::bench::runBenchmarks(argc, argv);
}
