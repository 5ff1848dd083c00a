// Calls into an application counted at the caller: a wrapper around the application's objects
// forwards every get, put and call, adds it to the application's tally with the time spent inside
// it, and wraps the objects it hands back so that calls on them count too. Whoever answers (an
// object of this process, a program on the bus, an application through the platform's bridge)
// is counted the same way.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

#include "platform/call_clock.h"
#include "platform/dispatch.h"

namespace gw {

// The calls made into one application and the wall time spent inside them. A call that waits for
// the person at the application (a pick) counts as a call, but its wait is the person's and is
// not added. Kept by the one thread that makes the calls.
class CallTally {
 public:
  std::uint64_t calls() const { return calls_; }
  std::chrono::nanoseconds timeInCalls() const { return clock_.toTime(ticksInCalls_); }

  void countCall() { ++calls_; }
  void addTicksInCall(CallClock::Ticks ticks) { ticksInCalls_ += ticks; }

 private:
  std::uint64_t calls_ = 0;
  CallClock::Ticks ticksInCalls_ = 0;
  CallClock clock_;
};

// `object` wrapped so that every call on it, and on every object it hands out (as a result, in an
// array or through a by-reference argument), counts in `tally`. An object already wrapped is
// returned as it is. Objects passed back as arguments reach the application as its own objects,
// so that it recognises them (a selection set, an entity, a range handed back).
ObjectRef countCallsInto(ObjectRef object, std::shared_ptr<CallTally> tally);

// The object a counting wrapper stands for; any other object as it is.
ObjectRef uncounted(const ObjectRef& object);

}  // namespace gw
