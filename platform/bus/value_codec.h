// Automation values in D-Bus messages, as platform/bus/protocol.h lays them out.
#pragma once

#include <systemd/sd-bus.h>

#include <string>

#include "platform/variant.h"

namespace gw::bus {

// How object references cross one connection: a path for an object that goes out, an object
// for a path that comes in.
class ObjectPaths {
 public:
  virtual ~ObjectPaths() = default;
  // The path under which the receiver reaches `object` (never a null object).
  virtual std::string pathOf(const ObjectRef& object) = 0;
  // The object a received path names (never "/"); raises AutomationError for a path that
  // names nothing the receiver can reach.
  virtual ObjectRef objectAt(const std::string& path) = 0;
};

// Appends `value` as one "v". Raises AutomationError when the message cannot take it.
void appendValue(sd_bus_message* m, const Variant& value, ObjectPaths& paths);

// An argument of Invoke: its value, marked by reference or not.
struct WireArgument {
  Variant value;
  bool byReference = false;
};

// Appends an argument of Invoke: a by-reference one as a "v" holding "(v)".
void appendArgument(sd_bus_message* m, const Variant& value, bool byReference, ObjectPaths& paths);

// Reads one "v" at the message's read position. Raises AutomationError for a value of a D-Bus
// type the protocol has no use for, or one out of its bounds.
Variant readValue(sd_bus_message* m, ObjectPaths& paths);
WireArgument readArgument(sd_bus_message* m, ObjectPaths& paths);

}  // namespace gw::bus
