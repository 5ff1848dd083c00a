// This process's memory, for the benchmarks that bound or report it.
#pragma once

#include <sys/resource.h>

#include <cstdio>

namespace gw::bench {

// Resident memory now, from /proc/self/statm, in bytes (0 when it cannot be read).
inline long long residentBytes() {
  long long pages = 0, resident = 0;
  if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%lld %lld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return resident * 4096;
}

// The most memory the process has held resident so far, in bytes.
inline long long peakBytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<long long>(usage.ru_maxrss) * 1024;
}

}  // namespace gw::bench
