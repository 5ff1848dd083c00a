// Picks answered by the person at the CAD program's window. Points given in advance (the
// program's --pick) answer first, in order; after them a pick waits until the window answers
// it with a click (answer) or the user's Escape (abort), which the Utility reports as the
// aborted pick. With the mouse off, a pick past the given points is aborted at once, so that
// nothing waits for a person who is not there. A pick whose caller in another process leaves
// the bus ends as aborted. One pick waits at a time.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <optional>

#include "platform/caller_watch.h"
#include "standins/cad/pick_source.h"

namespace gw::cad {

inline constexpr std::string_view kPickWaitsMessage =
    "The pick waits for a click in the drawing; a caller that cannot wait gets no point";
inline constexpr std::string_view kPickBusyMessage = "Another pick is waiting for the user";

class InteractivePicks : public PickSource {
 public:
  InteractivePicks() = default;
  ~InteractivePicks() override;
  InteractivePicks(const InteractivePicks&) = delete;
  InteractivePicks& operator=(const InteractivePicks&) = delete;

  // What the window is told about picks, so that it can show prompts and a rubber band.
  class Observer {
   public:
    virtual ~Observer() = default;
    // A pick now waits for the user.
    virtual void pickWaiting(const PickRequest& request) = 0;
    // A pick ended: with its point, or with nothing when it was aborted.
    virtual void pickEnded(const PickRequest& request, const std::optional<Point3>& point) = 0;
  };

  // A point that answers a later pick, after those given before it.
  void give(Point3 p) { given_.push_back(p); }

  // Off: picks past the given points abort at once. Turning it off aborts a waiting pick.
  void setMouse(bool on);
  bool mouse() const { return mouse_; }

  // A caller that cannot wait gets the next given point, the abort when the mouse is off,
  // and otherwise AutomationError (kPickWaitsMessage).
  std::optional<Point3> pick(const PickRequest& request) override;
  // A given point or the abort at once; otherwise the pick waits. Raises AutomationError
  // (kPickBusyMessage) while another pick waits.
  void pickAsync(const PickRequest& request, PickDone done) override;

  // The pick that waits for the user, if any.
  const std::optional<PickRequest>& waiting() const { return waiting_; }
  // Answer the waiting pick with a point, or as aborted by the user. False when none waits.
  bool answer(Point3 p);
  bool abort();

  // Whom to tell; nullptr for nobody. The observer must outlive its registration.
  void setObserver(Observer* observer) { observer_ = observer; }

 private:
  bool finish(std::optional<Point3> point);
  void ended(const PickRequest& request, const std::optional<Point3>& point) const;

  std::deque<Point3> given_;
  bool mouse_ = true;
  std::optional<PickRequest> waiting_;
  PickDone done_;
  std::shared_ptr<CallerWatch> callerWatch_;  // of the waiting pick's caller, when remote
  Observer* observer_ = nullptr;
};

}  // namespace gw::cad
