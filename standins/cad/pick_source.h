// Where the points of GetPoint and GetCorner come from. In batch runs and tests a scripted
// queue answers; an interactive source can take its place. A source that has no point to
// give answers nothing, which the Utility reports as the user aborting the pick.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "standins/cad/geometry.h"

namespace gw::cad {

struct PickRequest {
  enum class Kind { Point, Corner };
  Kind kind = Kind::Point;
  std::optional<Point3> base;  // the rubber band's base point, when there is one
  std::u16string prompt;
};

// Takes the answer of a pick: the point, or nothing when the user aborted it.
using PickDone = std::function<void(std::optional<Point3>)>;

class PickSource {
 public:
  virtual ~PickSource() = default;
  // Answers at once (callers that cannot wait).
  virtual std::optional<Point3> pick(const PickRequest& request) = 0;
  // Answers through `done`, at once or later when a person has clicked; by default at once
  // from pick(). A source that cannot take the pick now raises AutomationError instead.
  virtual void pickAsync(const PickRequest& request, PickDone done) { done(pick(request)); }
};

// Points given in advance, answered in order; the request itself does not matter.
class ScriptedPicks : public PickSource {
 public:
  void push(double x, double y, double z = 0.0) { points_.push_back({x, y, z}); }
  void push(Point3 p) { points_.push_back(p); }
  void clear() { points_.clear(); }
  std::size_t remaining() const { return points_.size(); }

  std::optional<Point3> pick(const PickRequest& request) override;

 private:
  std::deque<Point3> points_;
};

}  // namespace gw::cad
