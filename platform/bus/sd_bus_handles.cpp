/*
 * Turns negative errno-style sd-bus results into text and exceptions. must raises AutomationError
 * and checked raises BusError; both let zero and positive results through.
 */
#include "platform/bus/sd_bus_handles.h"

#include <cstring>

#include "platform/automation_error.h"

namespace gw::bus {

std::string busFailureText(std::string_view what, int r) {
  return std::string(what) + ": " + std::strerror(r < 0 ? -r : r);
}

void must(int r, std::string_view what) {
  if (r < 0) throw AutomationError(busFailureText(what, r));
}

int checked(int r, std::string_view what) {
  if (r < 0) throw BusError(busFailureText(what, r));
  return r;
}

}  // namespace gw::bus
