// What a thread does while one of its automation calls waits for another program: a program
// with a window keeps it turning (repaint, a click on Cancel), a terminal tool watches for
// Ctrl-C. The hook runs now and then while a call waits, never while it answers at once. It
// may raise, which abandons the call with that error.
#pragma once

#include <functional>

namespace gw {

using WhileWaiting = std::function<void()>;

// Sets this thread's hook (empty for none) and returns the one it replaces.
WhileWaiting setWhileWaiting(WhileWaiting hook);

// Runs this thread's hook, if any. Called by the backends that wait for another process.
void runWhileWaiting();
bool hasWhileWaiting();

// Sets a hook for its lifetime and puts the earlier one back at its end.
class ScopedWhileWaiting {
 public:
  explicit ScopedWhileWaiting(WhileWaiting hook) : previous_(setWhileWaiting(std::move(hook))) {}
  ~ScopedWhileWaiting() { setWhileWaiting(std::move(previous_)); }
  ScopedWhileWaiting(const ScopedWhileWaiting&) = delete;
  ScopedWhileWaiting& operator=(const ScopedWhileWaiting&) = delete;

 private:
  WhileWaiting previous_;
};

}  // namespace gw
