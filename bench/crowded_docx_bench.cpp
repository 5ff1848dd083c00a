// Opening DOCX packages of a few hundred kilobytes that inflate to tens of millions of tiny
// elements (62 million "<a/>", 41 million empty paragraphs): their trees once took 3 to 4 GB.
// The reader must refuse them with its error before the tree is built: the benchmark fails
// when one opens, or when the process has held more than kPeakBound at any time.
#include <benchmark/benchmark.h>
#include <zip.h>

#include <string>

#include "process_memory.h"
#include "standins/word/word_file.h"
#include "time_bound.h"

namespace {

constexpr long kPeakBound = 1L << 30;  // bytes

// A DOCX whose body holds `count` copies of `element`, deflated, as the bytes of its package.
std::string crowdedDocx(const std::string& element, std::size_t count) {
  std::string xml =
      "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
      "<w:body>";
  xml.reserve(xml.size() + element.size() * count + 32);
  for (std::size_t k = 0; k < count; ++k) xml += element;
  xml += "</w:body></w:document>";
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* out = zip_source_buffer_create(nullptr, 0, 0, &error);
  zip_source_keep(out);
  zip_t* archive = zip_open_from_source(out, ZIP_TRUNCATE, &error);
  zip_file_add(archive, "word/document.xml", zip_source_buffer(archive, xml.data(), xml.size(), 0),
               ZIP_FL_OVERWRITE);
  zip_close(archive);
  std::string bytes;
  zip_stat_t st;
  if (zip_source_stat(out, &st) == 0 && zip_source_open(out) == 0) {
    bytes.resize(st.size);
    zip_source_read(out, bytes.data(), st.size);
    zip_source_close(out);
  }
  zip_source_free(out);
  zip_error_fini(&error);
  return bytes;
}

void BM_CrowdedDocx(benchmark::State& state, const std::string& element, std::size_t count) {
  const std::string bytes = crowdedDocx(element, count);
  for (auto _ : state) {
    try {
      benchmark::DoNotOptimize(gw::word::docxTextOf(bytes, "crowded.docx").size());
      gw::bench::failBound(state, "a DOCX of tens of millions of elements was opened");
      break;
    } catch (const gw::word::WordFileError&) {
      // refused, as it must be
    }
  }
  state.counters["package_bytes"] = static_cast<double>(bytes.size());
  state.counters["peak_bytes"] = static_cast<double>(gw::bench::peakBytes());
  if (gw::bench::peakBytes() > kPeakBound)
    gw::bench::failBound(state, "the process held more than the bound");
}
BENCHMARK_CAPTURE(BM_CrowdedDocx, tiny_elements, std::string("<a/>"), 62'000'000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CrowdedDocx, empty_paragraphs, std::string("<w:p/>"), 41'000'000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return gw::bench::runBenchmarks(argc, argv);
}
