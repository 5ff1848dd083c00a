#include "platform/caller_watch.h"

#include <utility>

namespace gw {

namespace {

thread_local std::shared_ptr<CallerWatch> current;

}  // namespace

void CallerWatch::whenGone(std::function<void()> gone) {
  if (gone_) {
    if (gone) gone();
    return;
  }
  onGone_ = std::move(gone);
}

void CallerWatch::callerGone() {
  if (gone_) return;
  gone_ = true;
  // Taken out first: what runs may set another or drop the watch's last owner.
  std::function<void()> run = std::move(onGone_);
  onGone_ = nullptr;
  if (run) run();
}

std::shared_ptr<CallerWatch> currentCallerWatch() {
  return current;
}

ServingCall::ServingCall(std::shared_ptr<CallerWatch> watch) : outer_(std::move(current)) {
  current = std::move(watch);
}

ServingCall::~ServingCall() {
  current = std::move(outer_);
}

}  // namespace gw
