// Load and save of a 100,000-entity drawing at tag level: parsing the bytes, writing them
// back, and the whole file round trip (read, parse, write beside the target, rename).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "standins/cad/dxf/document_reader.h"
#include "standins/cad/dxf/document_writer.h"
#include "standins/cad/dxf/dxf_file.h"
#include "standins/cad/dxf/entity_builder.h"
#include "standins/cad/dxf/new_drawing.h"

namespace dxf = gw::cad::dxf;

namespace {

constexpr int kEntities = 100000;

// A table-like drawing of the size a large conversion makes: per group of four entities a
// bordered cell (a polyline of two vertices with widths), a TEXT with Chinese, an MTEXT, and
// one more polyline; all in the new-drawing template.
const std::string& drawingBytes() {
  static const std::string bytes = [] {
    dxf::Document doc = dxf::newDocument();
    for (int i = 0; i < kEntities / 4; ++i) {
      const double x = (i % 100) * 20.0;
      const double y = (i / 100) * -8.0;
      dxf::NewPolyline border;
      border.color = static_cast<std::int16_t>(1 + i % 7);
      border.vertices = {{x, y, 0.35, 0.35}, {x + 20, y, 0.35, 0.35}};
      dxf::addPolyline(doc, border);
      border.vertices = {{x, y, 0.0, 0.0}, {x, y - 8, 0.0, 0.0}};
      dxf::addPolyline(doc, border);
      dxf::NewText text;
      text.x = x + 1;
      text.y = y - 6;
      text.contents = u"单元格 " + std::u16string(1, static_cast<char16_t>(u'A' + i % 26));
      dxf::addText(doc, text);
      dxf::NewMText mtext;
      mtext.x = x + 10;
      mtext.y = y - 4;
      mtext.attachment = 5;
      mtext.contents = u"{\\H0.7x;m\\S2^;}\\P第二行";
      dxf::addMText(doc, mtext);
    }
    return dxf::documentBytes(doc);
  }();
  return bytes;
}

void BM_ParseDrawing(benchmark::State& state) {
  const std::string& bytes = drawingBytes();
  for (auto _ : state) {
    dxf::Document doc = dxf::parseDocument(bytes, "bench.dxf");
    benchmark::DoNotOptimize(doc);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
  state.counters["entities"] = kEntities;
}
BENCHMARK(BM_ParseDrawing)->Unit(benchmark::kMillisecond);

void BM_WriteDrawing(benchmark::State& state) {
  const dxf::Document doc = dxf::parseDocument(drawingBytes(), "bench.dxf");
  std::size_t size = 0;
  for (auto _ : state) {
    std::string out = dxf::documentBytes(doc);
    size = out.size();
    benchmark::DoNotOptimize(out);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(size));
}
BENCHMARK(BM_WriteDrawing)->Unit(benchmark::kMillisecond);

void BM_LoadAndSaveFile(benchmark::State& state) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path();
  const std::filesystem::path in = dir / ("gw_dxf_bench_in_" + std::to_string(::getpid()) + ".dxf");
  const std::filesystem::path out =
      dir / ("gw_dxf_bench_out_" + std::to_string(::getpid()) + ".dxf");
  std::ofstream(in, std::ios::binary) << drawingBytes();
  for (auto _ : state) {
    dxf::Document doc = dxf::loadDocument(in);
    dxf::saveDocument(doc, out);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(drawingBytes().size()));
  std::filesystem::remove(in);
  std::filesystem::remove(out);
}
BENCHMARK(BM_LoadAndSaveFile)->Unit(benchmark::kMillisecond);

// Making the drawing: 100,000 new entities with fresh handles, encoded text, MTEXT pieces.
void BM_BuildDrawing(benchmark::State& state) {
  for (auto _ : state) {
    dxf::Document doc = dxf::newDocument();
    for (int i = 0; i < kEntities / 2; ++i) {
      dxf::NewPolyline p;
      p.vertices = {{i * 1.0, 0, 0.35, 0.35}, {i + 1.0, 0, 0.35, 0.35}};
      dxf::addPolyline(doc, p);
      dxf::NewText t;
      t.x = i;
      t.contents = u"单元格";
      dxf::addText(doc, t);
    }
    benchmark::DoNotOptimize(doc);
  }
}
BENCHMARK(BM_BuildDrawing)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
