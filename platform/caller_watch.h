// Whether the caller of a call that answers later still waits for the answer. A caller in
// another process can leave (killed, or closed its connection) while a member waits for a
// person; nobody would see the answer then, so the member stops waiting (a pick ends as if
// the user had pressed Escape) and the program is free for other callers.
//
// The side that serves calls across processes gives each call a watch and makes it current
// while the object takes the call:
//
//   auto watch = std::make_shared<gw::CallerWatch>();
//   { gw::ServingCall serving(watch); gw::invokeAsync(object, kind, member, args, value, done); }
//   ...
//   watch->callerGone();  // when the caller has left before the answer
//
// A member that answers later asks for currentCallerWatch() while it takes the call. Callers in
// this process never leave: there is no current watch for them.
#pragma once

#include <functional>
#include <memory>

namespace gw {

class CallerWatch {
 public:
  // What to do when the caller leaves; replaces what was set before, nullptr for nothing.
  // Runs at once when the caller has already gone.
  void whenGone(std::function<void()> gone);
  // The caller has left: runs what was set, once.
  void callerGone();
  bool gone() const { return gone_; }

 private:
  std::function<void()> onGone_;
  bool gone_ = false;
};

// The watch of the call this thread serves now, or nullptr.
std::shared_ptr<CallerWatch> currentCallerWatch();

// Makes `watch` the current one for its lifetime (nested scopes restore the outer one).
class ServingCall {
 public:
  explicit ServingCall(std::shared_ptr<CallerWatch> watch);
  ~ServingCall();
  ServingCall(const ServingCall&) = delete;
  ServingCall& operator=(const ServingCall&) = delete;

 private:
  std::shared_ptr<CallerWatch> outer_;
};

}  // namespace gw
