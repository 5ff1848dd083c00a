// One time limit per run for the calls it makes to other programs. A conversion makes many calls
// to a program and then tidies up with more; when the program has stopped (suspended, hung),
// each of them would wait out the whole limit in turn. Within a run, a program that has let one
// call go unanswered for the limit is given up on: the run's further calls to it fail at once,
// so the run fails once, within one limit.
//
//   gw::RunCallLimit run;  // for the run's lifetime, on the thread that runs it
//
// Calls outside a run each have the limit of their own.
#pragma once

#include <string>

namespace gw {

class RunCallLimit {
 public:
  // Starts a run on this thread; a run started inside another belongs to the outer one.
  RunCallLimit();
  ~RunCallLimit();
  RunCallLimit(const RunCallLimit&) = delete;
  RunCallLimit& operator=(const RunCallLimit&) = delete;

  // Whether this thread's run has given up on `program` (always false outside a run). The
  // backends name a program as they like, the same way every time.
  static bool gaveUpOn(const std::string& program);
  // A call of this thread's run to `program` went unanswered for the whole limit.
  static void giveUpOn(const std::string& program);
};

}  // namespace gw
