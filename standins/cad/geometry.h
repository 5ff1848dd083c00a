// Plane geometry of the drawing: points, axis-aligned boxes and the segment/rectangle test
// that crossing selections use.
#pragma once

#include <span>

namespace gw::cad {

struct Point3 {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
  bool operator==(const Point3&) const = default;
};

// An axis-aligned rectangle in the XY plane; edges belong to it.
struct Box {
  double xmin = 0.0;
  double ymin = 0.0;
  double xmax = 0.0;
  double ymax = 0.0;
  bool operator==(const Box&) const = default;

  // The rectangle spanned by two corners given in any order.
  static Box spanning(Point3 a, Point3 b);
  // The smallest box holding every point; the points must not be empty.
  static Box around(std::span<const Point3> points);

  bool contains(Point3 p) const;
  bool contains(const Box& inner) const;
  bool overlaps(const Box& other) const;  // touching counts
};

// Whether the segment a-b has a point in (or on the edge of) the rectangle.
bool segmentTouches(Point3 a, Point3 b, const Box& box);

// p turned by `angle` radians about `centre`.
Point3 rotatedAbout(Point3 p, Point3 centre, double angle);

}  // namespace gw::cad
