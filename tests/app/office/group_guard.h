// Ends a process group when the test program ends, however it ends: normally, by a crash, or
// killed by the test runner when its time is up. LibreOffice runs in a process group of its own,
// which nothing else would end then.
#pragma once

#include <sys/types.h>

namespace gw::testing {

class GroupGuard {
 public:
  // Starts a watcher process that kills process group `group` once this process has gone.
  explicit GroupGuard(pid_t group);
  // Kills the group now and waits for the watcher.
  ~GroupGuard();
  GroupGuard(const GroupGuard&) = delete;
  GroupGuard& operator=(const GroupGuard&) = delete;

 private:
  pid_t watcher_ = -1;
  int lifeline_ = -1;  // the pipe's end only this process holds: closed, the watcher acts
};

}  // namespace gw::testing
