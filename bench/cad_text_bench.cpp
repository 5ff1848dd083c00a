// gridwell-cad opening a drawing that holds one very long TEXT (and a short one) and showing
// it: the time to the first paint and to a paint of the text's start zoomed in, and the memory the
// program takes on top of what it held, in bytes per character of the text. Each benchmark has a
// bound on its time (see time_bound.h) and one on the memory per character. Runs on the offscreen
// platform.

#include <QApplication>
#include <QPixmap>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>

#include "process_memory.h"
#include "programs/cad/cad_fonts.h"
#include "programs/cad/drawing_view.h"
#include "standins/cad/dxf/document_writer.h"
#include "standins/cad/dxf/entity_builder.h"
#include "standins/cad/dxf/new_drawing.h"
#include "time_bound.h"

namespace {

using namespace std::chrono_literals;
namespace dxf = gw::cad::dxf;

// Memory per character of the text the program may take while opening and showing it: the
// file's bytes, the text as the drawing keeps it and as the view shows it (two bytes a
// character each), and room for the file's record and the pieces the view draws.
constexpr double kBytesPerCharacterBound = 24.0;

// A drawing of one TEXT of `length` characters (words of five letters and a space) and a
// short one above it.
void writeDrawing(const std::filesystem::path& path, std::int64_t length) {
  dxf::Document doc = dxf::newDocument();
  dxf::NewText text;
  text.contents.reserve(static_cast<std::size_t>(length));
  for (std::int64_t i = 0; i < length; ++i)
    text.contents.push_back(i % 6 == 5 ? u' ' : static_cast<char16_t>(u'a' + i % 26));
  dxf::addText(doc, text);
  dxf::NewText shortOne;
  shortOne.y = 10.0;
  shortOne.contents = u"short";
  dxf::addText(doc, shortOne);
  std::ofstream(path, std::ios::binary) << dxf::documentBytes(doc);
}

void BM_OpenAndShowLongText(benchmark::State& state) {
  const auto length = state.range(0);
  QTemporaryDir dir;
  const std::filesystem::path path = dir.filePath(QStringLiteral("text.dxf")).toStdString();
  writeDrawing(path, length);
  gw::programs::cad::DrawingView view;
  view.resize(800, 600);
  const long long before = gw::bench::residentBytes();
  gw::bench::runBounded(state, length > 1000000 ? 20000ms : 3000ms, [&] {
    view.showDrawing(gw::programs::cad::OpenDrawing::open(path, {}), nullptr);
    const QPixmap painted = view.grab();
    benchmark::DoNotOptimize(painted.cacheKey());
  });
  const double perCharacter = double(gw::bench::peakBytes() - before) / double(length);
  state.counters["peak_bytes_per_character"] = perCharacter;
  if (length >= 1000000 && perCharacter > kBytesPerCharacterBound)
    gw::bench::failBound(state, "the text took " + std::to_string(perCharacter) +
                                    " bytes a character, over its bound of " +
                                    std::to_string(kBytesPerCharacterBound));
}
BENCHMARK(BM_OpenAndShowLongText)
    ->Arg(1000)
    ->Arg(5000000)
    ->Arg(50000000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_PaintLongText(benchmark::State& state) {
  const auto length = state.range(0);
  QTemporaryDir dir;
  const std::filesystem::path path = dir.filePath(QStringLiteral("text.dxf")).toStdString();
  writeDrawing(path, length);
  gw::programs::cad::DrawingView view;
  view.resize(800, 600);
  view.showDrawing(gw::programs::cad::OpenDrawing::open(path, {}), nullptr);
  // The start of the long text, large enough to read.
  view.zoomTo(QRectF(-5.0, -10.0, 120.0, 30.0));
  benchmark::DoNotOptimize(view.grab().cacheKey());
  gw::bench::runBounded(state, 1000ms, [&] {
    const QPixmap painted = view.grab();
    benchmark::DoNotOptimize(painted.cacheKey());
  });
}
BENCHMARK(BM_PaintLongText)->Arg(1000)->Arg(5000000)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  gw::programs::cad::installCadFontSubstitutions();
  return gw::bench::runBenchmarks(argc, argv);
}
