// Benchmarks of inputs that once froze a program carry a bound on the time of one iteration:
// an iteration slower than its bound marks the benchmark as failed (its report shows the
// error) and the benchmark program ends with status 1. The bounds are generous, many times
// the time measured on a quiet machine, so that a busy one does not trip them, yet far below
// the time the frozen programs took.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace gw::bench {

inline bool& boundBroken() {
  static bool broken = false;
  return broken;
}

// Marks the benchmark as failed on a bound of its own (memory, say).
inline void failBound(benchmark::State& state, const std::string& message) {
  boundBroken() = true;
  state.SkipWithError(message.c_str());
}

// Runs `body` once per iteration of `state`, failing the benchmark when the slowest
// iteration took longer than `bound`.
template <class Body>
void runBounded(benchmark::State& state, std::chrono::milliseconds bound, Body&& body) {
  using Clock = std::chrono::steady_clock;
  Clock::duration slowest{};
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    body();
    slowest = std::max(slowest, Clock::now() - start);
  }
  const auto slowestMs = std::chrono::duration_cast<std::chrono::milliseconds>(slowest);
  state.counters["slowest_ms"] = double(slowestMs.count());
  if (slowest > bound)
    failBound(state, "one iteration took " + std::to_string(slowestMs.count()) +
                         " ms, over its bound of " + std::to_string(bound.count()) + " ms");
}

// The benchmark program's main: runs the benchmarks asked for; 1 when a bound was broken.
inline int runBenchmarks(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return boundBroken() ? 1 : 0;
}

}  // namespace gw::bench
