// The members of polylines: per-segment widths, the vertex list and single vertices, the
// constant width and whether the polyline is closed. `Dimensions` is the number of
// coordinates per vertex the object answers: 3 for a 2-D polyline, 2 for a light-weight one.
#pragma once

#include <string>

#include "platform/automation_error.h"
#include "platform/automation_object.h"
#include "standins/cad/automation_values.h"
#include "standins/cad/entity_link.h"

namespace gw::cad {

// The common width of all segments; raises when the segments differ.
double constantWidthOf(const Entity& polyline);

template <class Self, int Dimensions>
void addPolylineMembers(MemberTable<Self>& t) {
  // A segment's widths are stored on the vertex it starts from, so an index checked against
  // segmentCount() also picks that vertex in `vertices`.
  auto segment = [](Self& s, const CallArgs& a) {
    return indexFrom(a.required(0, "Index"), s.link().entity().segmentCount(), "a segment");
  };
  auto point = [](Point3 p) { return Dimensions == 3 ? pointValue(p) : pointValue2d(p); };

  // GetWidth answers through the output arguments 1 and 2 and returns an empty Variant.
  t.method("GetWidth", [segment](Self& s, const CallArgs& a) {
    const Vertex& v = s.link().entity().vertices[segment(s, a)];
    a.output(1, "StartWidth") = Variant(v.startWidth);
    a.output(2, "EndWidth") = Variant(v.endWidth);
    return Variant();
  });
  t.method("SetWidth", [segment](Self& s, const CallArgs& a) {
    std::size_t i = segment(s, a);
    double start = a.required(1, "StartWidth").toDouble();
    double end = a.required(2, "EndWidth").toDouble();
    // Both widths are read and checked before the edit, so a negative one raises with the polyline
    // unchanged.
    if (start < 0.0 || end < 0.0) throw AutomationError("A segment width must not be negative");
    s.link().edit([&](Entity& e) {
      e.vertices[i].startWidth = start;
      e.vertices[i].endWidth = end;
    });
    return Variant();
  });
  t.prop(
      "Coordinates",
      [](Self& s, const CallArgs&) {
        return coordinatesValue(s.link().entity().vertices, Dimensions);
      },
      [](Self& s, const CallArgs&, const Variant& v) {
        // The whole value is converted before the edit, so a malformed array raises without
        // touching the vertices.
        std::vector<Point3> points = verticesFrom(v, Dimensions, "Coordinates");
        s.link().edit([&](Entity& e) {
          // Example: four vertices given three points lose the fourth; given six points they gain
          // two vertices with default widths.
          e.vertices.resize(points.size());  // vertices kept keep their widths
          for (std::size_t i = 0; i < points.size(); ++i) e.vertices[i].at = points[i];
        });
      });
  t.prop(
      "Coordinate",
      [point](Self& s, const CallArgs& a) {
        // Vertices are indexed up to vertices.size(), unlike the widths, which stop at
        // segmentCount().
        const Entity& e = s.link().entity();
        return point(
            e.vertices[indexFrom(a.required(0, "Index"), e.vertices.size(), "a vertex")].at);
      },
      [](Self& s, const CallArgs& a, const Variant& v) {
        // The index is checked against the current vertex count before the new point is read, so a
        // bad index raises first.
        std::size_t i =
            indexFrom(a.required(0, "Index"), s.link().entity().vertices.size(), "a vertex");
        Point3 p = pointFrom(v, "Coordinate");
        s.link().edit([&](Entity& e) { e.vertices[i].at = p; });
      });
  t.prop(
      "ConstantWidth",
      [](Self& s, const CallArgs&) { return Variant(constantWidthOf(s.link().entity())); },
      [](Self& s, const CallArgs&, const Variant& v) {
        // Setting writes both widths on every vertex, not only on those that start a segment.
        double w = v.toDouble();
        if (w < 0.0) throw AutomationError("A polyline width must not be negative");
        s.link().edit([&](Entity& e) {
          for (Vertex& x : e.vertices) x.startWidth = x.endWidth = w;
        });
      });
  t.prop(
      "Closed", [](Self& s, const CallArgs&) { return Variant(s.link().entity().closed); },
      [](Self& s, const CallArgs&, const Variant& v) {
        // Converted before the edit so a value that cannot become a bool raises with nothing
        // changed.
        bool closed = v.toBool();
        s.link().edit([&](Entity& e) { e.closed = closed; });
      });
}

}  // namespace gw::cad
