/*
 * Turns one DXF entity record into an OtherShape for the view, with shapeOf choosing a builder by
 * record type. Builders read coordinates by group code through number and point. A missing,
 * non-finite or degenerate value makes them return nothing. Arcs, ellipses and solids go through
 * planeOf and accept only an extrusion along +z or −z, whose x fromPlane mirrors for arcs and
 * solids. 3DFACE and POINT take their points as they stand. A non-empty result holds exactly one
 * arc, ellipse, outline or dot.
 */
#include "programs/cad/core/other_shapes.h"

#include <cmath>
#include <numbers>
#include <string_view>

namespace gw::programs::cad {

namespace {

namespace dxf = gw::cad::dxf;
using gw::cad::Point3;

// A missing tag, an unparsable value, NaN and infinities all read as absent.
std::optional<double> number(const dxf::Record& r, int code) {
  const dxf::Tag* t = r.find(code);
  if (!t) return std::nullopt;
  std::optional<double> v = t->toDouble();
  if (!v || !std::isfinite(*v)) return std::nullopt;
  return v;
}

// Codes follow the DXF pattern x, x+10, x+20, for example 10/20/30 or 11/21/31. A missing z means
// 0, but a missing x or y drops the whole point.
std::optional<Point3> point(const dxf::Record& r, int xCode) {
  std::optional<double> x = number(r, xCode);
  std::optional<double> y = number(r, xCode + 10);
  if (!x || !y) return std::nullopt;
  return Point3{*x, *y, number(r, xCode + 20).value_or(0.0)};
}

// How the entity's own coordinates (OCS) lie: in the XY plane as seen from above, from
// below (x mirrored), or in some other plane.
enum class Plane { Top, Bottom, Other };

// A missing extrusion means (0,0,1). x and y within 1e-9 still count as flat. A flat normal with
// ez exactly 0 is not a valid direction and gives Other. For example, (0,0,-1) gives Bottom.
Plane planeOf(const dxf::Record& r) {
  const double ex = number(r, 210).value_or(0.0);
  const double ey = number(r, 220).value_or(0.0);
  const double ez = number(r, 230).value_or(1.0);
  constexpr double kFlat = 1e-9;
  if (std::abs(ex) > kFlat || std::abs(ey) > kFlat || ez == 0.0) return Plane::Other;
  return ez > 0.0 ? Plane::Top : Plane::Bottom;
}

Point3 fromPlane(Point3 p, Plane plane) {
  if (plane == Plane::Bottom) p.x = -p.x;
  return p;
}

std::optional<OtherShape> arcOf(const dxf::Record& r, bool circle) {
  const Plane plane = planeOf(r);
  std::optional<Point3> centre = point(r, 10);
  std::optional<double> radius = number(r, 40);
  if (plane == Plane::Other || !centre || !radius || !(*radius > 0.0)) return std::nullopt;
  ArcShape arc{fromPlane(*centre, plane), *radius, 0.0, 360.0};
  if (!circle) {
    double start = number(r, 50).value_or(0.0);
    double end = number(r, 51).value_or(360.0);
    if (plane == Plane::Bottom) {  // mirrored: the arc runs the other way
      // Mirroring x maps an angle θ to 180−θ and reverses the direction of travel, so the new
      // start is 180−end. Example: start 0 and end 90 seen from below become start 90 and end 180,
      // still a sweep of 90.
      const double mirroredStart = 180.0 - end;
      end = 180.0 - start;
      start = mirroredStart;
    }
    // fmod keeps the sign of end−start; adding 360 to results ≤ 0 gives a sweep in (0,360], so
    // equal angles mean a full circle. Example: start 350 and end 10 give −340, then 20.
    double sweep = std::fmod(end - start, 360.0);
    if (sweep <= 0.0) sweep += 360.0;
    arc.startDegrees = start;
    arc.sweepDegrees = sweep;
  }
  OtherShape shape;
  shape.arcs.push_back(arc);
  return shape;
}

std::optional<OtherShape> ellipseOf(const dxf::Record& r) {
  const Plane plane = planeOf(r);
  std::optional<Point3> centre = point(r, 10);
  std::optional<Point3> major = point(r, 11);
  std::optional<double> ratio = number(r, 40);
  if (plane == Plane::Other || !centre || !major || !ratio || !(*ratio > 0.0) ||
      (major->x == 0.0 && major->y == 0.0))
    return std::nullopt;
  // The minor axis: the normal (0, 0, ±1) times the major axis, `ratio` as long.
  const double turn = plane == Plane::Bottom ? -1.0 : 1.0;
  // This is the cross product of (0,0,turn) with the major axis, scaled by ratio. Example: major
  // (2,0) with ratio 0.5 seen from above gives minor (0,1).
  const Point3 minor{-turn * *ratio * major->y, turn * *ratio * major->x, 0.0};
  double start = number(r, 41).value_or(0.0);
  double end = number(r, 42).value_or(2.0 * std::numbers::pi);
  double sweep = std::fmod(end - start, 2.0 * std::numbers::pi);
  // A sweep at or below 1e-12 gets a full turn added, so equal angles, or the defaults 0 and 2π
  // whose fmod is 0, give the whole ellipse. end is then rebuilt so that it always exceeds start.
  if (!(sweep > 1e-12)) sweep += 2.0 * std::numbers::pi;
  end = start + sweep;
  EllipseShape e{*centre, {major->x, major->y, 0.0}, minor, start, end};
  OtherShape shape;
  shape.ellipses.push_back(e);
  return shape;
}

// SOLID and TRACE: corners 1, 2, 4, 3 in this order make the outline; a missing fourth
// corner repeats the third (a triangle).
std::optional<OtherShape> solidOf(const dxf::Record& r) {
  const Plane plane = planeOf(r);
  std::optional<Point3> a = point(r, 10), b = point(r, 11), c = point(r, 12);
  if (plane == Plane::Other || !a || !b || !c) return std::nullopt;
  // If corner 4 is missing, d repeats c, so the outline's last two points coincide.
  Point3 d = point(r, 13).value_or(*c);
  OtherShape shape;
  shape.outlines.push_back(
      {{fromPlane(*a, plane), fromPlane(*b, plane), fromPlane(d, plane), fromPlane(*c, plane)},
       true,
       true});
  return shape;
}

std::optional<OtherShape> faceOf(const dxf::Record& r) {
  std::optional<Point3> a = point(r, 10), b = point(r, 11), c = point(r, 12);
  if (!a || !b || !c) return std::nullopt;
  Point3 d = point(r, 13).value_or(*c);
  OtherShape shape;
  // Points are taken as stored, with no plane test or mirroring, and in the order 1, 2, 3, 4
  // rather than the solid's 1, 2, 4, 3. The outline is closed but not filled.
  shape.outlines.push_back({{*a, *b, *c, d}, true, false});
  return shape;
}

std::optional<OtherShape> dotOf(const dxf::Record& r) {
  std::optional<Point3> p = point(r, 10);
  if (!p) return std::nullopt;
  OtherShape shape;
  shape.dots.push_back(*p);
  return shape;
}

}  // namespace

// Types compare case-sensitively against upper-case names; any other type gives nothing.
std::optional<OtherShape> shapeOf(const dxf::Record& record) {
  const std::string_view type = record.type();
  if (type == "CIRCLE") return arcOf(record, true);
  if (type == "ARC") return arcOf(record, false);
  if (type == "ELLIPSE") return ellipseOf(record);
  if (type == "SOLID" || type == "TRACE") return solidOf(record);
  if (type == "3DFACE") return faceOf(record);
  if (type == "POINT") return dotOf(record);
  return std::nullopt;
}

}  // namespace gw::programs::cad
