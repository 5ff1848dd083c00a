/*
 * Computes an entity's box in the plane from its vertices or the text-extent model, and tests it
 * against a selection window. liesInWindow only compares boxes. crossesWindow first rejects on the
 * box and then checks vertices and segments.
 */
#include "standins/cad/entity_extent.h"

#include <algorithm>

#include "standins/cad/text_extents.h"

namespace gw::cad {

namespace {

std::optional<Box> vertexExtent(const Entity& e) {
  if (e.vertices.empty()) return std::nullopt;
  const Point3& first = e.vertices.front().at;
  // Seeded with the first vertex, so no sentinel infinities are needed.
  Box box{first.x, first.y, first.x, first.y};
  for (const Vertex& v : e.vertices) {
    box.xmin = std::min(box.xmin, v.at.x);
    box.ymin = std::min(box.ymin, v.at.y);
    box.xmax = std::max(box.xmax, v.at.x);
    box.ymax = std::max(box.ymax, v.at.y);
  }
  return box;
}

}  // namespace

std::optional<Box> extentOf(const Entity& e) {
  switch (e.kind) {
    case EntityKind::Text:
      return textBox(e.text);
    case EntityKind::MText:
      return mtextBox(e.text);
    default:
      return vertexExtent(e);
  }
}

bool crossesWindow(const Entity& e, const Box& extent, const Box& window) {
  if (!extent.overlaps(window)) return false;
  if (e.isText() || e.vertices.empty()) return true;
  if (e.vertices.size() == 1) return window.contains(e.vertices.front().at);
  std::size_t n = e.vertices.size();
  // A closed polyline of two vertices counts one segment, since its closing segment would repeat
  // the first; for three or more, the last segment wraps from vertex n-1 to vertex 0.
  std::size_t segments = (e.closed && n > 2) ? n : n - 1;
  for (std::size_t i = 0; i < segments; ++i)
    if (segmentTouches(e.vertices[i].at, e.vertices[(i + 1) % n].at, window)) return true;
  return false;
}

bool liesInWindow(const Box& extent, const Box& window) {
  return window.contains(extent);
}

}  // namespace gw::cad
