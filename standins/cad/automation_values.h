// Conversions between automation values and the drawing's own: points, vertex lists and
// 0-based indexes, with the errors the CAD program gives for values it cannot take.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/variant.h"
#include "standins/cad/entity.h"
#include "standins/cad/geometry.h"

namespace gw::cad {

// A point given as an array of 3 numbers (2 are taken too, z = 0).
Point3 pointFrom(const Variant& value, std::string_view what);
Variant pointValue(Point3 p);
Variant pointValue2d(Point3 p);

// A flat list of coordinates, `dimensions` (2 or 3) per vertex, at least two vertices.
std::vector<Point3> verticesFrom(const Variant& value, int dimensions, std::string_view what);
Variant coordinatesValue(const std::vector<Vertex>& vertices, int dimensions);

// A 0-based index below `count`.
std::size_t indexFrom(const Variant& value, std::size_t count, std::string_view what);

// A number that must be greater than 0 (heights, width factors).
double positiveFrom(const Variant& value, std::string_view what);

}  // namespace gw::cad
