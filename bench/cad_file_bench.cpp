// A 100,000-entity drawing through the stand-in CAD program's drawing file: opening it into
// an application (reading, interpreting, indexing), saving it, both in turn, and the cost the
// binding adds to entities made through automation.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/table_drawing.h"
#include "platform/automation.h"
#include "platform/text.h"
#include "standins/cad/application.h"
#include "standins/cad/dxf/document_writer.h"
#include "standins/cad/dxf/entity_builder.h"
#include "standins/cad/dxf/new_drawing.h"
#include "standins/cad/file/drawing_file.h"

namespace cad = gw::cad;
namespace dxf = gw::cad::dxf;
namespace fs = std::filesystem;

namespace {

constexpr int kEntities = 100000;

// A table-like drawing as a large conversion leaves it: per group of four entities the two
// bordered edges of a cell (2-vertex polylines with widths), a TEXT with Chinese and an MTEXT.
fs::path drawingFile() {
  static const fs::path path = [] {
    dxf::Document doc = gw::bench::tableDrawing(kEntities, u"CJK");
    fs::path p =
        fs::temp_directory_path() / ("gw_cad_file_bench_" + std::to_string(::getpid()) + ".dxf");
    std::ofstream(p, std::ios::binary) << dxf::documentBytes(doc);
    return p;
  }();
  return path;
}

fs::path outputFile() {
  return fs::temp_directory_path() /
         ("gw_cad_file_bench_out_" + std::to_string(::getpid()) + ".dxf");
}

void BM_OpenDrawing(benchmark::State& state) {
  const fs::path in = drawingFile();
  for (auto _ : state) {
    auto app = cad::Application::create();
    cad::file::DrawingFile file = cad::file::DrawingFile::open(app, in);
    benchmark::DoNotOptimize(app->drawing().size());
    state.PauseTiming();  // tearing the application down is no part of opening
    { auto gone = std::move(file); }
    app.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fs::file_size(in)));
  state.counters["entities"] = kEntities;
}
BENCHMARK(BM_OpenDrawing)->Unit(benchmark::kMillisecond);

void BM_SaveDrawing(benchmark::State& state) {
  auto app = cad::Application::create();
  cad::file::DrawingFile file = cad::file::DrawingFile::open(app, drawingFile());
  const fs::path out = outputFile();
  for (auto _ : state) file.save(out);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fs::file_size(out)));
  fs::remove(out);
}
BENCHMARK(BM_SaveDrawing)->Unit(benchmark::kMillisecond);

void BM_OpenAndSaveDrawing(benchmark::State& state) {
  const fs::path out = outputFile();
  for (auto _ : state) {
    auto app = cad::Application::create();
    cad::file::DrawingFile file = cad::file::DrawingFile::open(app, drawingFile());
    file.save(out);
  }
  fs::remove(out);
}
BENCHMARK(BM_OpenAndSaveDrawing)->Unit(benchmark::kMillisecond);

// 10,000 cells drawn through automation into a new drawing as the table conversion draws
// them (two bordered edges with width and colour, an MTEXT placed by its attachment point),
// with the file kept in step (Arg 1) or without a file (Arg 0).
void BM_DrawCellsThroughAutomation(benchmark::State& state) {
  constexpr int kCells = 10000;
  const bool withFile = state.range(0) != 0;
  for (auto _ : state) {
    auto app = cad::Application::create();
    std::optional<cad::file::DrawingFile> file;
    if (withFile) file.emplace(cad::file::DrawingFile::create(app));
    gw::Variant ms = app->asVariant().get("ActiveDocument").get("ModelSpace");
    for (int i = 0; i < kCells; ++i) {
      const double x = (i % 100) * 20.0;
      const double y = (i / 100) * -8.0;
      for (auto [dx, dy] : {std::pair{20.0, 0.0}, std::pair{0.0, -8.0}}) {
        gw::Variant edge = ms.call(
            "AddPolyline", {gw::Variant(gw::SafeArray::ofDoubles({x, y, 0, x + dx, y + dy, 0}))});
        edge.call("SetWidth", {0, 0.35, 0.35});
        edge.put("color", std::int32_t{1});
      }
      gw::Variant m = ms.call(
          "AddMText", {gw::Variant(gw::makePoint(x + 10, y - 4)), 18.0,
                       u"单元格 " + std::u16string(1, u'0' + static_cast<char16_t>(i % 10))});
      m.put("AttachmentPoint", std::int32_t{5});
      m.put("Height", 2.5);
    }
    benchmark::DoNotOptimize(app->drawing().size());
  }
  state.counters["cells"] = kCells;
}
BENCHMARK(BM_DrawCellsThroughAutomation)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Saving a new drawing that holds what 10,000 cells drawn through automation leave: writing
// the records of the new entities, which wait until the drawing is saved, and the file.
void BM_SaveDrawnCells(benchmark::State& state) {
  constexpr int kCells = 10000;
  const fs::path out = outputFile();
  for (auto _ : state) {
    state.PauseTiming();
    auto app = cad::Application::create();
    cad::file::DrawingFile file = cad::file::DrawingFile::create(app);
    gw::Variant ms = app->asVariant().get("ActiveDocument").get("ModelSpace");
    for (int i = 0; i < kCells; ++i) {
      const double x = (i % 100) * 20.0;
      const double y = (i / 100) * -8.0;
      gw::Variant edge =
          ms.call("AddPolyline", {gw::Variant(gw::SafeArray::ofDoubles({x, y, 0, x + 20, y, 0}))});
      edge.call("SetWidth", {0, 0.35, 0.35});
      gw::Variant m = ms.call("AddMText", {gw::Variant(gw::makePoint(x + 10, y - 4)), 18.0,
                                           u"单元格 " + gw::utf8ToUtf16(std::to_string(i))});
      m.put("AttachmentPoint", std::int32_t{5});
    }
    state.ResumeTiming();
    file.save(out);
    state.PauseTiming();
    { auto gone = std::move(file); }
    app.reset();
    state.ResumeTiming();
  }
  state.counters["cells"] = kCells;
  fs::remove(out);
}
BENCHMARK(BM_SaveDrawnCells)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
