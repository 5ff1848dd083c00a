// Load and save of a 100,000-entity drawing at tag level: parsing the bytes, writing them
// back, and the whole file round trip (read, parse, write beside the target, rename).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/table_drawing.h"
#include "standins/cad/dxf/document_reader.h"
#include "standins/cad/dxf/document_writer.h"
#include "standins/cad/dxf/dxf_file.h"
#include "standins/cad/dxf/entity_builder.h"
#include "standins/cad/dxf/new_drawing.h"

namespace dxf = gw::cad::dxf;

namespace {

// Every benchmark here works on 100,000 entities.
constexpr int kEntities = 100000;

// A table-like drawing of the size a large conversion makes.
const std::string& drawingBytes() {
  // Built on first use and kept, so the loops never time the drawing's generation.
  static const std::string bytes =
      dxf::documentBytes(gw::bench::tableDrawing(kEntities, u"Standard"));
  return bytes;
}

void BM_ParseDrawing(benchmark::State& state) {
  const std::string& bytes = drawingBytes();
  for (auto _ : state) {
    // A fresh Document each iteration, so its destruction is timed as well.
    dxf::Document doc = dxf::parseDocument(bytes, "bench.dxf");
    benchmark::DoNotOptimize(doc);
  }
  // Throughput is measured in input bytes, giving the parse rate.
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
  state.counters["entities"] = kEntities;
}
BENCHMARK(BM_ParseDrawing)->Unit(benchmark::kMillisecond);

void BM_WriteDrawing(benchmark::State& state) {
  // Parsed once outside the loop, so the loop times only encoding.
  const dxf::Document doc = dxf::parseDocument(drawingBytes(), "bench.dxf");
  std::size_t size = 0;
  for (auto _ : state) {
    std::string out = dxf::documentBytes(doc);
    size = out.size();
    benchmark::DoNotOptimize(out);
  }
  // The size is the last iteration's; each iteration encodes the same document, so all sizes
  // match.
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(size));
}
BENCHMARK(BM_WriteDrawing)->Unit(benchmark::kMillisecond);

void BM_LoadAndSaveFile(benchmark::State& state) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path();
  // The process id in the names keeps runs that happen at the same time from sharing files.
  const std::filesystem::path in = dir / ("gw_dxf_bench_in_" + std::to_string(::getpid()) + ".dxf");
  const std::filesystem::path out =
      dir / ("gw_dxf_bench_out_" + std::to_string(::getpid()) + ".dxf");
  // Written once before the loop, then read back from disk in every iteration.
  std::ofstream(in, std::ios::binary) << drawingBytes();
  for (auto _ : state) {
    dxf::Document doc = dxf::loadDocument(in);
    dxf::saveDocument(doc, out);
  }
  // The input's size stands for each round trip's bytes.
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(drawingBytes().size()));
  std::filesystem::remove(in);
  std::filesystem::remove(out);
}
BENCHMARK(BM_LoadAndSaveFile)->Unit(benchmark::kMillisecond);

// Making the drawing: 100,000 new entities with fresh handles, encoded text, MTEXT pieces.
void BM_BuildDrawing(benchmark::State& state) {
  for (auto _ : state) {
    dxf::Document doc = dxf::newDocument();
    // Half as many steps as entities, each adding one polyline and one text, so 100,000 in all.
    for (int i = 0; i < kEntities / 2; ++i) {
      dxf::NewPolyline p;
      p.vertices = {{i * 1.0, 0, 0.35, 0.35}, {i + 1.0, 0, 0.35, 0.35}};
      dxf::addPolyline(doc, p);
      dxf::NewText t;
      t.x = i;
      // A non-ASCII text, so that every entity passes through text encoding.
      t.contents = u"单元格";
      dxf::addText(doc, t);
    }
    benchmark::DoNotOptimize(doc);
  }
}
BENCHMARK(BM_BuildDrawing)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
