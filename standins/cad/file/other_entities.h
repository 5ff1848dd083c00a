// Entities the drawing does not interpret: the EntityType number and class name they answer
// with, and, for the few whose extent is cheap to know, an outline for their box.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "standins/cad/dxf/record.h"
#include "standins/cad/file/record_values.h"
#include "standins/cad/geometry.h"

namespace gw::cad::file {

struct OtherKind {
  std::int32_t entityType = 0;  // 0 for kinds without a number of their own
  std::string_view objectName;  // empty when neither known nor in the record
};

// By type name, and for DIMENSION, POLYLINE and INSERT by their flags; else the record's
// last subclass marker names the class.
OtherKind otherKindOf(const dxf::Record& main, const RecordValues& values);

// Points whose box is the entity's extent and whose segments stand in for it in crossing
// selections: POINT, CIRCLE, ARC, SOLID, TRACE and 3DFACE. Nothing for other kinds and for
// entities drawn in a plane other than the XY plane.
struct Outline {
  std::vector<Point3> points;
  bool closed = false;
};
std::optional<Outline> outlineOf(const dxf::Record& main, const RecordValues& values);

}  // namespace gw::cad::file
