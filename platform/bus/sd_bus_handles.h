// Owning handles of sd-bus objects, and the errors of failed sd-bus calls.
#pragma once

#include <systemd/sd-bus.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace gw::bus {

struct BusUnref {
  void operator()(sd_bus* bus) const { sd_bus_close_unref(bus); }
};
struct MessageUnref {
  void operator()(sd_bus_message* m) const { sd_bus_message_unref(m); }
};
struct SlotUnref {
  void operator()(sd_bus_slot* slot) const { sd_bus_slot_unref(slot); }
};
struct TrackUnref {
  void operator()(sd_bus_track* track) const { sd_bus_track_unref(track); }
};

using BusHandle = std::unique_ptr<sd_bus, BusUnref>;
using MessageHandle = std::unique_ptr<sd_bus_message, MessageUnref>;
using SlotHandle = std::unique_ptr<sd_bus_slot, SlotUnref>;
using TrackHandle = std::unique_ptr<sd_bus_track, TrackUnref>;

// A message kept beyond the callback that received it.
inline MessageHandle keep(sd_bus_message* m) {
  return MessageHandle(sd_bus_message_ref(m));
}

// An sd-bus call that failed where the program cannot go on as asked (the bus is not there, a
// socket cannot be made): the text says what was tried and why it failed.
class BusError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "what: reason" for a negative errno-style result `r`.
std::string busFailureText(std::string_view what, int r);

// Raises BusError when `r` is negative; returns `r` otherwise.
int checked(int r, std::string_view what);

// Raises AutomationError, what a caller of an automation call is told, when `r` is negative:
// a message that cannot be made or read within one call.
void must(int r, std::string_view what);

}  // namespace gw::bus
