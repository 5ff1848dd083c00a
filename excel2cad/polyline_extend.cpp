/*
 * Lengthens, in the drawing itself, the polylines that a new straight border continues. A crossing
 * selection in a named selection set finds what touches a small square around the border's first
 * point. Each polyline whose first segment runs the same way, with the same width and colour when
 * those options are on, gets its second vertex moved to the border's end. The set is fetched, or
 * made, on every call and cleared before each selection.
 */
#include "excel2cad/polyline_extend.h"

#include <cmath>

#include "platform/automation.h"
#include "platform/cad_constants.h"

namespace gw::excel2cad {

namespace {

// Two coordinates must differ by less than this to count as equal. Vertical is tested first, so a
// zero-length segment counts as vertical.
constexpr double kStraightTolerance = 1e-10;
// Indexes from the array's lower bound, which need not be 0.
double element(const SafeArray& list, std::int32_t index) {
  return list.at(list.lowerBound() + index).toDouble();
}

}  // namespace

Variant LineSelectionSet(const Variant& cadDocument) {
  // Looking up a set that does not exist raises, and that failure is what adds it; a failure of
  // the Add or of the second lookup propagates.
  try {
    return cadDocument.get("SelectionSets").get("item", {Arg(kLineSelectionSet)});
  } catch (const AutomationError&) {
    cadDocument.get("SelectionSets").call("Add", {Arg(kLineSelectionSet)});
    return cadDocument.get("SelectionSets").get("item", {Arg(kLineSelectionSet)});
  }
}

SegmentDirection DirectionOf(double x1, double y1, double x2, double y2) {
  if (std::fabs(x1 - x2) < kStraightTolerance) return SegmentDirection::Vertical;
  if (std::fabs(y1 - y2) < kStraightTolerance) return SegmentDirection::Horizontal;
  return SegmentDirection::Oblique;
}

Variant TryExtendPolyline(const Variant& cadDocument, const SafeArray& vertexList,
                          bool thicknessOption, bool colourOption, double width,
                          std::int32_t colour) {
  Variant lengthened;
  const double x1 = element(vertexList, 0), y1 = element(vertexList, 1);
  const double z1 = element(vertexList, 2);
  const double x2 = element(vertexList, 3), y2 = element(vertexList, 4);
  const SegmentDirection direction = DirectionOf(x1, y1, x2, y2);
  if (direction == SegmentDirection::Oblique) return lengthened;

  // The window's corners are up-left and down-right of the first point, both at its z: for
  // example, (10, 5) gives (9.9999, 5.0001) and (10.0001, 4.9999).
  Variant corner1(makePoint(x1 - kLineWindowHalfSide, y1 + kLineWindowHalfSide, z1));
  Variant corner2(makePoint(x1 + kLineWindowHalfSide, y1 - kLineWindowHalfSide, z1));

  Variant set = LineSelectionSet(cadDocument);
  // Clearing first keeps entities from an earlier call out of this selection.
  set.call("Clear");
  set.call("Select", {Arg(acSelectionSetCrossing), Arg(corner1), Arg(corner2)});
  const std::int32_t count = set.get("Count").toInt32();

  for (std::int32_t i = 0; i < count; ++i) {
    Variant entity = set.get("item", {Arg(i)});
    // EntityType is compared as text with the decimal form of acPolyline; every other entity type
    // is passed over.
    if (entity.get("EntityType").toUtf8() != std::to_string(acPolyline)) continue;

    Variant firstWidth;
    entity.call("GetWidth", {Arg(0), byRef(firstWidth), byRef(firstWidth)});
    Variant entityColour = entity.get("color");
    Variant coordinates = entity.get("Coordinates");
    const SafeArray& vertices = coordinates.array();
    // Only the existing polyline's first segment decides its direction.
    SegmentDirection existing = DirectionOf(element(vertices, 0), element(vertices, 1),
                                            element(vertices, 3), element(vertices, 4));
    if (existing != direction) continue;  // oblique ones never equal a straight direction
    if (thicknessOption && !(std::fabs(firstWidth.toDouble() - width) <= kLineWidthTolerance))
      continue;
    if (colourOption && entityColour.toInt32() != colour) continue;

    Variant secondVertex = entity.get("Coordinate", {Arg(1)});
    SafeArray& point = secondVertex.array();
    // Only the coordinate along the run changes: y for a vertical line, x for a horizontal one.
    if (direction == SegmentDirection::Vertical) {
      point.set(point.lowerBound() + 1, Variant(y2));
    } else {
      point.set(point.lowerBound(), Variant(x2));
    }
    entity.put("Coordinate", {Arg(1)}, secondVertex);
    entity.call("Update");
    // Each lengthened entity overwrites the previous one, so when several match, the last found is
    // returned.
    lengthened = entity;
  }
  return lengthened;
}

}  // namespace gw::excel2cad
