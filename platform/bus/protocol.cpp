/*
 * Maps the in-process InvokeKind to the byte sent as Invoke's kind, and back. An unknown
 * InvokeKind falls back to Call. An unknown wire byte such as 3 comes from a caller and raises
 * AutomationError.
 */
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

}  // namespace gw::bus
