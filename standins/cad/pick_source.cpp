/*
 * Hands out scripted points front first, each once; an empty queue answers nothing.
 */
#include "standins/cad/pick_source.h"

namespace gw::cad {

std::optional<Point3> ScriptedPicks::pick(const PickRequest&) {
  if (points_.empty()) return std::nullopt;
  Point3 p = points_.front();
  points_.pop_front();
  return p;
}

}  // namespace gw::cad
