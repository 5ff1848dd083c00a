#include "platform/plane_segment.h"

#include <algorithm>
#include <utility>

namespace gw {

// Clips the segment's parameter range [0, 1] against each pair of rectangle edges in turn
// (the parametric clip); the segment touches the rectangle when a range survives.
bool segmentTouchesRectangle(PlanePoint a, PlanePoint b, const PlaneRectangle& r) {
  auto inside = [&](PlanePoint p) {
    return p.x >= r.xmin && p.x <= r.xmax && p.y >= r.ymin && p.y <= r.ymax;
  };
  if (inside(a) || inside(b)) return true;
  double t0 = 0.0;
  double t1 = 1.0;
  auto clip = [&](double start, double delta, double low, double high) {
    if (delta == 0.0) return start >= low && start <= high;
    double ta = (low - start) / delta;
    double tb = (high - start) / delta;
    if (ta > tb) std::swap(ta, tb);
    t0 = std::max(t0, ta);
    t1 = std::min(t1, tb);
    return t0 <= t1;
  };
  return clip(a.x, b.x - a.x, r.xmin, r.xmax) && clip(a.y, b.y - a.y, r.ymin, r.ymax);
}

}  // namespace gw
