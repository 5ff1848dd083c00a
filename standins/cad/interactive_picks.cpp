#include "standins/cad/interactive_picks.h"

#include <string>
#include <utility>

#include "platform/automation_error.h"

namespace gw::cad {

void InteractivePicks::setMouse(bool on) {
  mouse_ = on;
  if (!on) abort();
}

std::optional<Point3> InteractivePicks::pick(const PickRequest& request) {
  if (waiting_) throw AutomationError(std::string(kPickBusyMessage));
  std::optional<Point3> point;
  if (!given_.empty()) {
    point = given_.front();
    given_.pop_front();
  } else if (mouse_) {
    throw AutomationError(std::string(kPickWaitsMessage));
  }
  ended(request, point);
  return point;
}

void InteractivePicks::pickAsync(const PickRequest& request, PickDone done) {
  if (waiting_) throw AutomationError(std::string(kPickBusyMessage));
  if (!given_.empty() || !mouse_) {
    done(pick(request));
    return;
  }
  waiting_ = request;
  done_ = std::move(done);
  // A caller in another process that leaves while the pick waits gets no point: the pick
  // ends as aborted, and the window is free for the next caller.
  callerWatch_ = currentCallerWatch();
  if (callerWatch_) callerWatch_->whenGone([this] { abort(); });
  if (observer_) observer_->pickWaiting(*waiting_);
}

InteractivePicks::~InteractivePicks() {
  if (callerWatch_) callerWatch_->whenGone(nullptr);
}

bool InteractivePicks::answer(Point3 p) {
  return finish(p);
}

bool InteractivePicks::abort() {
  return finish(std::nullopt);
}

bool InteractivePicks::finish(std::optional<Point3> point) {
  if (!waiting_) return false;
  // Taken out first: the completion may ask for the next pick at once.
  PickRequest request = std::move(*waiting_);
  PickDone done = std::move(done_);
  waiting_.reset();
  done_ = nullptr;
  if (callerWatch_) callerWatch_->whenGone(nullptr);
  callerWatch_.reset();
  ended(request, point);
  done(point);
  return true;
}

void InteractivePicks::ended(const PickRequest& request, const std::optional<Point3>& point) const {
  if (observer_) observer_->pickEnded(request, point);
}

}  // namespace gw::cad
