#include "tools/cli/call_counts_report.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>

namespace gw::cli {

std::string secondsText(std::chrono::nanoseconds time) {
  if (time.count() <= 0) return "0";
  const double seconds = std::chrono::duration<double>(time).count();
  // Decimals for three significant digits, no finer than the nanoseconds counted.
  const int magnitude = static_cast<int>(std::floor(std::log10(seconds)));
  int decimals = std::clamp(2 - magnitude, 0, 9);
  // Rounding may carry into another digit (0.9996 to 1.000): one decimal fewer then.
  const double scale = std::pow(10.0, decimals);
  if (decimals > 0 && std::round(seconds * scale) >= std::pow(10.0, magnitude + 1) * scale)
    --decimals;
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, seconds);
  return text;
}

void reportCallCounts(std::FILE* err, const std::vector<ApplicationCalls>& counts) {
  for (const ApplicationCalls& application : counts) {
    std::fprintf(err, "%s: %" PRIu64 " calls, %s s waiting\n", application.progId.c_str(),
                 application.calls, secondsText(application.timeInCalls).c_str());
  }
}

}  // namespace gw::cli
