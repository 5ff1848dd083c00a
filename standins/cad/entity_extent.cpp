#include "standins/cad/entity_extent.h"

#include <vector>

#include "standins/cad/text_extents.h"

namespace gw::cad {

namespace {

std::optional<Box> vertexExtent(const Entity& e) {
  if (e.vertices.empty()) return std::nullopt;
  std::vector<Point3> points;
  points.reserve(e.vertices.size());
  for (const Vertex& v : e.vertices) points.push_back(v.at);
  return Box::around(points);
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
  std::size_t segments = (e.closed && n > 2) ? n : n - 1;
  for (std::size_t i = 0; i < segments; ++i)
    if (segmentTouches(e.vertices[i].at, e.vertices[(i + 1) % n].at, window)) return true;
  return false;
}

bool liesInWindow(const Box& extent, const Box& window) {
  return window.contains(extent);
}

}  // namespace gw::cad
