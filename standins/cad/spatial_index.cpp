#include "standins/cad/spatial_index.h"

#include <algorithm>
#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <boost/iterator/function_output_iterator.hpp>
#include <cmath>
#include <utility>

namespace gw::cad {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

using IndexPoint = bg::model::point<double, 2, bg::cs::cartesian>;
using IndexBox = bg::model::box<IndexPoint>;
using IndexValue = std::pair<IndexBox, EntityId>;

// The linear split with nodes of 12: the cheapest to build of the tree's variants, and a drawing
// is built one insertion at a time (every new entity, every border that outgrew its room).
// Against the quadratic split of 16 it cut the drawing of a 20,000-cell table by 2.3 % of all
// its instructions, and holds a 1,000,000-text drawing in 1.4 % less memory.
using IndexTree = bgi::rtree<IndexValue, bgi::linear<12>>;

struct SpatialIndex::Tree {
  IndexTree rtree;
  // Boxes with a side that is not a number, which the tree can neither order nor find again
  // to remove: kept aside and compared with each window (a file may bring such a box).
  std::vector<std::pair<Box, EntityId>> unordered;
};

namespace {

IndexBox toIndexBox(const Box& b) {
  return {{b.xmin, b.ymin}, {b.xmax, b.ymax}};
}

bool hasNaN(const Box& b) {
  return std::isnan(b.xmin) || std::isnan(b.ymin) || std::isnan(b.xmax) || std::isnan(b.ymax);
}

bool sameSides(const Box& a, const Box& b) {
  auto same = [](double x, double y) { return x == y || (std::isnan(x) && std::isnan(y)); };
  return same(a.xmin, b.xmin) && same(a.ymin, b.ymin) && same(a.xmax, b.xmax) &&
         same(a.ymax, b.ymax);
}

// The query that writes straight into the list: the tree's own iterators are type-erased and
// cost an allocation and virtual calls per query.
template <class Predicate>
void query(const IndexTree& tree, Predicate p, std::vector<EntityId>& ids) {
  ids.clear();
  tree.query(p, boost::make_function_output_iterator(
                    [&ids](const IndexValue& v) { ids.push_back(v.second); }));
}

}  // namespace

SpatialIndex::SpatialIndex() : tree_(std::make_unique<Tree>()) {}
SpatialIndex::~SpatialIndex() = default;

void SpatialIndex::insert(EntityId id, const Box& extent) {
  if (hasNaN(extent)) {
    tree_->unordered.emplace_back(extent, id);
    return;
  }
  tree_->rtree.insert({toIndexBox(extent), id});
}

void SpatialIndex::remove(EntityId id, const Box& extent) {
  if (hasNaN(extent)) {
    auto& aside = tree_->unordered;
    auto it = std::find_if(aside.begin(), aside.end(), [&](const auto& entry) {
      return entry.second == id && sameSides(entry.first, extent);
    });
    if (it != aside.end()) aside.erase(it);
    return;
  }
  tree_->rtree.remove(IndexValue{toIndexBox(extent), id});
}

std::vector<EntityId> SpatialIndex::overlapping(const Box& window) const {
  std::vector<EntityId> ids;
  overlapping(window, ids);
  return ids;
}

void SpatialIndex::overlapping(const Box& window, std::vector<EntityId>& ids) const {
  ids.clear();
  // A window with a side that is not a number meets nothing (the tree would answer all).
  if (hasNaN(window)) return;
  query(tree_->rtree, bgi::intersects(toIndexBox(window)), ids);
  for (const auto& [box, id] : tree_->unordered)
    if (box.overlaps(window)) ids.push_back(id);
}

std::vector<EntityId> SpatialIndex::inside(const Box& window) const {
  std::vector<EntityId> ids;
  if (hasNaN(window)) return ids;
  query(tree_->rtree, bgi::covered_by(toIndexBox(window)), ids);
  for (const auto& [box, id] : tree_->unordered)
    if (window.contains(box)) ids.push_back(id);
  return ids;
}

std::size_t SpatialIndex::size() const {
  return tree_->rtree.size() + tree_->unordered.size();
}

}  // namespace gw::cad
