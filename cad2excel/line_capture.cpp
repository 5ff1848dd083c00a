/*
 * Fills the line selection set and reads its lines and polylines as straight segments.
 * SelectLinesCrossing must run first, with a crossing selection of the picked window filtered to
 * LINE, LWPOLYLINE and POLYLINE. CaptureLineSegments then walks the set by index. A line becomes
 * one segment from its start and end points. A polyline becomes one segment per pair of
 * neighbouring vertices, through addPolyline. TextRotations stands apart and reads the Rotation of
 * text entities already captured.
 */
#include "cad2excel/line_capture.h"

#include <cstdint>

#include "cad2excel/entity_capture.h"
#include "platform/automation.h"
#include "platform/cad_constants.h"

namespace gw::cad2excel {

namespace {

double coordinate(const SafeArray& values, std::size_t i) {
  // Indexes from the array's lower bound, so i counts from the first element whatever the array's
  // base.
  return values.at(values.lowerBound() + static_cast<std::int32_t>(i)).toDouble();
}

void addPolyline(const Variant& entity, std::size_t perVertex, LineSegments& out) {
  const Variant coordinates = entity.get("Coordinates");
  const SafeArray& values = coordinates.array();
  // Coordinates hold perVertex numbers per vertex, of which only x and y are read. Integer
  // division drops a trailing partial vertex, e.g. 7 values at 3 per vertex give 2 vertices.
  const std::size_t vertices = values.size() / perVertex;
  // A polyline of one or no vertex gives no segment, even when it is closed.
  if (vertices < 2) return;
  auto point = [&](std::size_t v) {
    return std::pair{coordinate(values, v * perVertex), coordinate(values, v * perVertex + 1)};
  };
  // 4 vertices give 3 segments here, and a fourth closing one below when Closed is set.
  for (std::size_t v = 0; v + 1 < vertices; ++v) {
    auto [x1, y1] = point(v);
    auto [x2, y2] = point(v + 1);
    out.push_back({x1, y1, x2, y2});
  }
  if (entity.get("Closed").toBool()) {
    auto [x1, y1] = point(vertices - 1);
    auto [x2, y2] = point(0);
    out.push_back({x1, y1, x2, y2});
  }
}

}  // namespace

SafeArray LineFilterTypes() {
  return SafeArray::ofInt16({-4, 0, 0, 0, -4});
}

SafeArray LineFilterData() {
  return SafeArray::ofVariants({Variant("<Or"), Variant("Line"), Variant("LWPolyline"),
                                Variant("Polyline"), Variant("Or>")});
}

void SelectLinesCrossing(const Variant& selectionSet, const automation::PickedRectangle& window) {
  selectionSet.call("Select",
                    {named("Mode", acSelectionSetCrossing), named("Point1", window.origin),
                     named("Point2", window.corner), named("FilterType", LineFilterTypes()),
                     named("FilterData", LineFilterData())});
}

LineSegments CaptureLineSegments(const Variant& selectionSet) {
  LineSegments segments;
  const std::int32_t count = selectionSet.get("Count").toInt32();
  for (std::int32_t i = 0; i < count; ++i) {
    Variant entity;
    switch (EntityTypeAt(selectionSet, i, entity)) {
      case acLine: {
        const Variant start = entity.get("StartPoint");
        const Variant end = entity.get("EndPoint");
        segments.push_back({coordinate(start.array(), 0), coordinate(start.array(), 1),
                            coordinate(end.array(), 0), coordinate(end.array(), 1)});
        break;
      }
      case acPolyline:
        addPolyline(entity, 3, segments);
        break;
      case acLWPolyline:
        addPolyline(entity, 2, segments);
        break;
      default:
        break;
    }
  }
  return segments;
}

std::vector<double> TextRotations(const std::vector<Variant>& textEntities) {
  std::vector<double> rotations;
  rotations.reserve(textEntities.size());
  for (const Variant& entity : textEntities) rotations.push_back(entity.get("Rotation").toDouble());
  return rotations;
}

}  // namespace gw::cad2excel
