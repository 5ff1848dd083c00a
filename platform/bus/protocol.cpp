#include "platform/bus/protocol.h"

#include <string>

#include "platform/automation_error.h"

namespace gw::bus {

WireKind wireKindOf(InvokeKind kind) {
  switch (kind) {
    case InvokeKind::Call:
      return WireKind::Call;
    case InvokeKind::Get:
      return WireKind::Get;
    case InvokeKind::Put:
      return WireKind::Put;
  }
  return WireKind::Call;
}

InvokeKind invokeKindOf(std::uint8_t wire) {
  switch (static_cast<WireKind>(wire)) {
    case WireKind::Call:
      return InvokeKind::Call;
    case WireKind::Get:
      return InvokeKind::Get;
    case WireKind::Put:
      return InvokeKind::Put;
  }
  throw AutomationError("Invoke takes kind 1 (call), 2 (get) or 4 (put), not " +
                        std::to_string(wire));
}

bool waitsForPerson(std::string_view member) {
  // The CAD program's interactive members: points, corners, distances, angles, entities,
  // typed input, and selections made on screen.
  static constexpr std::string_view kInteractive[] = {
      "GetPoint",     "GetCorner", "GetDistance", "GetAngle",   "GetOrientation", "GetEntity",
      "GetSubEntity", "GetString", "GetKeyword",  "GetInteger", "GetReal",        "SelectOnScreen"};
  for (std::string_view name : kInteractive)
    if (sameMemberName(member, name)) return true;
  return false;
}

}  // namespace gw::bus
