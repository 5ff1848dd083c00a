// The automation calls a caller makes into each application it reaches, counted at the caller.
// While an ApplicationCallCounts lives, getActiveObject hands out every running object wrapped
// (platform/call_count.h): calls on it and on every object reached from it add to the tally of
// its application, whether it answers in this process, from another program or through the
// platform's bridge. The calls are those of the thread that runs the conversion, the one thread
// that reaches the applications while the counts live.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/call_count.h"
#include "platform/running_objects.h"

namespace gw {

// The calls made into one application.
struct ApplicationCalls {
  // The ProgID the application was last reached by: its own, a version of it, or that of a
  // compatible program in its place.
  std::string progId;
  std::uint64_t calls = 0;
  std::chrono::nanoseconds timeInCalls{0};  // wall time inside them, picks' waits left out

  bool operator==(const ApplicationCalls&) const = default;
};

class ApplicationCallCounts {
 public:
  ApplicationCallCounts();
  ~ApplicationCallCounts();
  ApplicationCallCounts(const ApplicationCallCounts&) = delete;
  ApplicationCallCounts& operator=(const ApplicationCallCounts&) = delete;

  // The applications called so far: the spreadsheet, the CAD program and the word processor in
  // that order, then any other in the order it was first reached. One reached but never called
  // is left out.
  std::vector<ApplicationCalls> counts() const;

 private:
  struct Application {
    std::string progId;  // the own ProgID, or the one asked for of an application not known
    std::string reachedAs;
    std::shared_ptr<CallTally> tally = std::make_shared<CallTally>();
  };
  ObjectRef reached(std::string_view progId, ObjectRef found);

  std::vector<Application> applications_;
  ReachedObjectWrap before_;
};

}  // namespace gw
