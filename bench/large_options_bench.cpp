// Reading an options file of 15 MB, under the file's size cap, whose radio group record lists
// 1.7 million entries: the window made a button of each (3.2 GB, never painted). Reading must
// refuse the record, naming the control, before its list is built: the benchmark fails when
// the file is applied, or when the process has held more than kPeakBound at any time.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "codecs/options_file/options_error.h"
#include "codecs/options_file/options_file.h"
#include "codecs/options_file/plain_controls.h"
#include "process_memory.h"
#include "time_bound.h"

namespace {

using namespace gw::options_file;

constexpr long kPeakBound = 256L << 20;  // bytes

// The radio group's record with `entries` entries, as the window's own writer lays it out.
Bytes radioGroupOf(std::size_t entries) {
  std::vector<std::string> items;
  items.reserve(entries);
  for (std::size_t k = 0; k < entries; ++k) items.push_back(std::to_string(k));
  PlainControlSet controls;
  controls["RGSizeZoomMode"].setItems(items);
  return writeOptions(controls);
}

void BM_LargeRadioGroup(benchmark::State& state) {
  const Bytes file = radioGroupOf(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    PlainControlSet controls;
    try {
      readOptions(controls, file);
      gw::bench::failBound(state, "a radio group of 1.7 million entries was applied");
      break;
    } catch (const OptionsFileError&) {
      // refused, as it must be
    }
  }
  state.counters["file_bytes"] = static_cast<double>(file.size());
  state.counters["peak_bytes"] = static_cast<double>(gw::bench::peakBytes());
  if (gw::bench::peakBytes() > kPeakBound)
    gw::bench::failBound(state, "the process held more than the bound");
}
BENCHMARK(BM_LargeRadioGroup)->ArgName("entries")->Arg(1'700'000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return gw::bench::runBenchmarks(argc, argv);
}
