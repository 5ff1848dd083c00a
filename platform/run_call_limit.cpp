/*
 * Keeps, per thread, a count of nested runs and the set of programs given up on. Only the
 * outermost run's end clears the set, and while the count is zero giveUpOn records nothing and
 * gaveUpOn answers false.
 */
#include "platform/run_call_limit.h"

#include <set>

namespace gw {

namespace {

struct ThreadRun {
  int depth = 0;
  std::set<std::string> givenUp;
};

ThreadRun& threadRun() {
  thread_local ThreadRun run;
  return run;
}

}  // namespace

RunCallLimit::RunCallLimit() {
  ++threadRun().depth;
}

RunCallLimit::~RunCallLimit() {
  ThreadRun& run = threadRun();
  if (--run.depth == 0) run.givenUp.clear();
}

bool RunCallLimit::gaveUpOn(const std::string& program) {
  const ThreadRun& run = threadRun();
  return run.depth > 0 && run.givenUp.count(program) > 0;
}

void RunCallLimit::giveUpOn(const std::string& program) {
  ThreadRun& run = threadRun();
  if (run.depth > 0) run.givenUp.insert(program);
}

}  // namespace gw
