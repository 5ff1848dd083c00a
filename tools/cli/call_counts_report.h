// --stats: the calls a conversion made into each application, one line each on stderr.
#pragma once

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/application_call_counts.h"

namespace gw::cli {

// "PROGID: N calls, T s waiting" per application, in the order given.
void reportCallCounts(std::FILE* err, const std::vector<ApplicationCalls>& counts);

// Seconds to three significant digits ("0.812", "12.3", "0.000412"), whole seconds from 100 on;
// "0" for none.
std::string secondsText(std::chrono::nanoseconds time);

}  // namespace gw::cli
