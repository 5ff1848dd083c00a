// Automation values in D-Bus messages, as platform/bus/protocol.h lays them out.
#pragma once

#include <systemd/sd-bus.h>

#include <cstddef>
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

// What the values read from one message have taken so far, against the bounds of a message
// (protocol.h): one for each message read.
class ReadBudget {
 public:
  // One more value; raises AutomationError past kMostValuesPerMessage.
  void countValue();
  // Into an array of variants and out of it; entering raises past kMostArrayNesting.
  void enterArray();
  void leaveArray() { --nesting_; }

 private:
  std::size_t values_ = 0;
  int nesting_ = 0;
};

// Reads one "v" at the message's read position. Raises AutomationError for a value of a D-Bus
// type the protocol has no use for, one out of its bounds, or past the message's budget.
Variant readValue(sd_bus_message* m, ObjectPaths& paths, ReadBudget& budget);
WireArgument readArgument(sd_bus_message* m, ObjectPaths& paths, ReadBudget& budget);

}  // namespace gw::bus
