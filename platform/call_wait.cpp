#include "platform/call_wait.h"

#include <utility>

namespace gw {

namespace {
thread_local WhileWaiting threadHook;
}  // namespace

WhileWaiting setWhileWaiting(WhileWaiting hook) {
  return std::exchange(threadHook, std::move(hook));
}

void runWhileWaiting() {
  if (!threadHook) return;
  WhileWaiting hook = threadHook;  // the hook may set another one while it runs
  hook();
}

bool hasWhileWaiting() {
  return static_cast<bool>(threadHook);
}

}  // namespace gw
