/*
 * Implements the XY-plane box tests and the rotation of the drawing's geometry. The box tests
 * ignore z and count edges as inside. The segment test converts to the platform's plane types and
 * hands off to segmentTouchesRectangle.
 */
#include "standins/cad/geometry.h"

#include <algorithm>
#include <cmath>

#include "platform/plane_segment.h"

namespace gw::cad {

Box Box::spanning(Point3 a, Point3 b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

Box Box::around(std::span<const Point3> points) {
  // Seeds the box from the first point, which the span must have; the loop after it only widens
  // the box.
  Box box{points.front().x, points.front().y, points.front().x, points.front().y};
  for (const Point3& p : points.subspan(1)) {
    box.xmin = std::min(box.xmin, p.x);
    box.ymin = std::min(box.ymin, p.y);
    box.xmax = std::max(box.xmax, p.x);
    box.ymax = std::max(box.ymax, p.y);
  }
  return box;
}

bool Box::contains(Point3 p) const {
  return p.x >= xmin && p.x <= xmax && p.y >= ymin && p.y <= ymax;
}

bool Box::contains(const Box& inner) const {
  return inner.xmin >= xmin && inner.xmax <= xmax && inner.ymin >= ymin && inner.ymax <= ymax;
}

bool Box::overlaps(const Box& other) const {
  // Closed intervals: boxes that share only an edge, such as xmax 2 against xmin 2, overlap.
  return xmin <= other.xmax && other.xmin <= xmax && ymin <= other.ymax && other.ymin <= ymax;
}

bool segmentTouches(Point3 a, Point3 b, const Box& box) {
  return segmentTouchesRectangle({a.x, a.y}, {b.x, b.y}, {box.xmin, box.ymin, box.xmax, box.ymax});
}

Point3 rotatedAbout(Point3 p, Point3 centre, double angle) {
  double c = std::cos(angle);
  double s = std::sin(angle);
  double dx = p.x - centre.x;
  double dy = p.y - centre.y;
  // Counter-clockwise rotation of the offset from the centre, keeping z; for example, (1,0) turned
  // by pi/2 about the origin gives (0,1).
  return {centre.x + dx * c - dy * s, centre.y + dx * s + dy * c, p.z};
}

}  // namespace gw::cad
