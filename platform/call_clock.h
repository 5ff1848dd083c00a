// The clock that times calls made by the million: the processor's time-stamp counter where there
// is one, a few nanoseconds to read where the system's steady clock takes tens, its ticks turned
// into time against the steady clock over the span since the clock was started. Elsewhere the
// steady clock itself, its ticks nanoseconds.
#pragma once

#include <chrono>
#include <cstdint>

#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#define GW_CALL_CLOCK_COUNTS_CYCLES 1
#elif defined(_M_X64) || defined(_M_IX86)
#include <intrin.h>
#define GW_CALL_CLOCK_COUNTS_CYCLES 1
#endif

namespace gw {

class CallClock {
 public:
  using Ticks = std::uint64_t;

  CallClock() : startTicks_(now()), startTime_(std::chrono::steady_clock::now()) {}

  static Ticks now() {
#ifdef GW_CALL_CLOCK_COUNTS_CYCLES
    return __rdtsc();
#else
    return static_cast<Ticks>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                  std::chrono::steady_clock::now().time_since_epoch())
                                  .count());
#endif
  }

  // A number of ticks as time, at the rate the counter has run since the clock was started
  // (current processors count at a constant rate, whatever their speed of the moment).
  std::chrono::nanoseconds toTime(Ticks ticks) const {
#ifdef GW_CALL_CLOCK_COUNTS_CYCLES
    const Ticks spanTicks = now() - startTicks_;
    const auto span = std::chrono::steady_clock::now() - startTime_;
    if (spanTicks == 0) return std::chrono::nanoseconds{0};
    const double nanosecondsPerTick =
        std::chrono::duration<double, std::nano>(span).count() / static_cast<double>(spanTicks);
    return std::chrono::nanoseconds{
        static_cast<std::int64_t>(static_cast<double>(ticks) * nanosecondsPerTick)};
#else
    return std::chrono::nanoseconds{static_cast<std::int64_t>(ticks)};
#endif
  }

 private:
  [[maybe_unused]] Ticks startTicks_;
  [[maybe_unused]] std::chrono::steady_clock::time_point startTime_;
};

}  // namespace gw
