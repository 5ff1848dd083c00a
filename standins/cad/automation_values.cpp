/*
 * Converts automation values to drawing types and back. Any value that cannot be taken raises an
 * AutomationError whose message names the argument `what`. Points take 2 or 3 numbers, with z 0
 * when absent. Vertex lists are flat coordinate arrays cut into groups of `dimensions`. Indexes
 * must lie in 0 to count-1, and sizes must be above 0.
 */
#include "standins/cad/automation_values.h"

#include <string>

#include "platform/automation_error.h"

namespace gw::cad {

namespace {

std::vector<double> numbersFrom(const Variant& value, std::string_view what) {
  if (!value.isArray())
    throw AutomationError("Invalid argument " + std::string(what) +
                          ": an array of numbers is "
                          "needed, got " +
                          value.describe());
  return value.array().toDoubles();
}

}  // namespace

Point3 pointFrom(const Variant& value, std::string_view what) {
  // A 2- or 3-element array is read element by element from its lower bound, so arrays not
  // starting at 0 are read correctly too. Other values fall through to the checked path.
  if (value.isArray()) {
    // The usual case read in place, without a list of the numbers.
    const SafeArray& a = value.array();
    const std::size_t count = a.size();
    if (count == 2 || count == 3) {
      auto number = [&](std::int32_t k) { return a.at(a.lowerBound() + k).toDouble(); };
      const double x = number(0), y = number(1);
      return {x, y, count == 3 ? number(2) : 0.0};
    }
  }
  // Reached for non-arrays, which numbersFrom refuses, and for arrays of other sizes, which the
  // check below refuses; for example, 4 numbers give "got 4".
  std::vector<double> n = numbersFrom(value, what);
  if (n.size() != 2 && n.size() != 3)
    throw AutomationError("Invalid argument " + std::string(what) +
                          ": a point has 3 "
                          "coordinates, got " +
                          std::to_string(n.size()));
  return {n[0], n[1], n.size() == 3 ? n[2] : 0.0};
}

Variant pointValue(Point3 p) {
  return Variant(makePoint(p.x, p.y, p.z));
}

Variant pointValue2d(Point3 p) {
  return Variant(SafeArray::ofDoubles({p.x, p.y}));
}

std::vector<Point3> verticesFrom(const Variant& value, int dimensions, std::string_view what) {
  std::vector<double> n = numbersFrom(value, what);
  auto dims = static_cast<std::size_t>(dimensions);
  // `dimensions` must be 2 or 3 for the modulo and the indexing below. With 2, six numbers give 3
  // vertices, while five numbers, or two numbers (one vertex), raise.
  if (n.size() % dims != 0 || n.size() < 2 * dims)
    throw AutomationError("Invalid argument " + std::string(what) + ": " + std::to_string(dims) +
                          " coordinates per vertex and at least 2 "
                          "vertices are needed, got " +
                          std::to_string(n.size()) + " numbers");
  std::vector<Point3> points;
  for (std::size_t i = 0; i < n.size(); i += dims)
    points.push_back({n[i], n[i + 1], dims == 3 ? n[i + 2] : 0.0});
  return points;
}

Variant coordinatesValue(const std::vector<Vertex>& vertices, int dimensions) {
  std::vector<double> flat;
  flat.reserve(vertices.size() * static_cast<std::size_t>(dimensions));
  for (const Vertex& v : vertices) {
    flat.push_back(v.at.x);
    flat.push_back(v.at.y);
    // Any `dimensions` other than 3 writes only x and y.
    if (dimensions == 3) flat.push_back(v.at.z);
  }
  return Variant(SafeArray::ofDoubles(std::move(flat)));
}

std::size_t indexFrom(const Variant& value, std::size_t count, std::string_view what) {
  std::int32_t i = value.toInt32();
  // Negatives are refused before the cast, so the cast cannot wrap. Count 3 accepts 0 to 2, and
  // count 0 refuses everything with "0 to -1" in the message.
  if (i < 0 || static_cast<std::size_t>(i) >= count)
    throw AutomationError("Invalid index " + std::to_string(i) + " for " + std::string(what) +
                          " (0 to " + std::to_string(static_cast<long long>(count) - 1) + ")");
  return static_cast<std::size_t>(i);
}

double positiveFrom(const Variant& value, std::string_view what) {
  double d = value.toDouble();
  // The negated form refuses NaN along with 0 and negatives.
  if (!(d > 0.0))
    throw AutomationError("Invalid value for " + std::string(what) + ": must be greater than 0");
  return d;
}

}  // namespace gw::cad
