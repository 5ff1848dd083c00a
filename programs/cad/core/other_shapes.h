// The shapes of entities the drawing keeps only as file records, for those the view knows how
// to draw: CIRCLE, ARC, ELLIPSE, POINT, SOLID and TRACE (filled), 3DFACE (its outline), in the
// XY plane or seen from below (extrusion 0,0,-1). Other kinds and other planes give nothing.
#pragma once

#include <optional>
#include <vector>

#include "standins/cad/dxf/record.h"
#include "standins/cad/geometry.h"

namespace gw::programs::cad {

// A circular arc, counter-clockwise from its start; a circle sweeps 360°.
struct ArcShape {
  gw::cad::Point3 centre;
  double radius = 0.0;
  double startDegrees = 0.0;
  double sweepDegrees = 360.0;
};

// An elliptic arc: the points centre + cos(t)·majorAxis + sin(t)·minorAxis for t from
// `start` to `end` (radians, increasing; the minor axis lies on the side the entity's normal
// turns to, so an ellipse seen from below runs clockwise).
struct EllipseShape {
  gw::cad::Point3 centre;
  gw::cad::Point3 majorAxis;
  gw::cad::Point3 minorAxis;
  double start = 0.0;
  double end = 0.0;
};

struct OutlineShape {
  std::vector<gw::cad::Point3> points;
  bool closed = false;
  bool filled = false;
};

struct OtherShape {
  std::vector<ArcShape> arcs;
  std::vector<EllipseShape> ellipses;
  std::vector<OutlineShape> outlines;
  std::vector<gw::cad::Point3> dots;
};

std::optional<OtherShape> shapeOf(const gw::cad::dxf::Record& record);

}  // namespace gw::programs::cad
