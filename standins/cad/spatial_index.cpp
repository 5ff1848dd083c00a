#include "standins/cad/spatial_index.h"

#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <boost/iterator/function_output_iterator.hpp>
#include <utility>

namespace gw::cad {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

using IndexPoint = bg::model::point<double, 2, bg::cs::cartesian>;
using IndexBox = bg::model::box<IndexPoint>;
using IndexValue = std::pair<IndexBox, EntityId>;

// The quadratic split builds a 100,000-entity drawing several times faster than the R*
// variant and answers small windows as fast.
using IndexTree = bgi::rtree<IndexValue, bgi::quadratic<16>>;

struct SpatialIndex::Tree {
  IndexTree rtree;
};

namespace {

IndexBox toIndexBox(const Box& b) {
  return {{b.xmin, b.ymin}, {b.xmax, b.ymax}};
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
  tree_->rtree.insert({toIndexBox(extent), id});
}

void SpatialIndex::remove(EntityId id, const Box& extent) {
  tree_->rtree.remove(IndexValue{toIndexBox(extent), id});
}

std::vector<EntityId> SpatialIndex::overlapping(const Box& window) const {
  std::vector<EntityId> ids;
  overlapping(window, ids);
  return ids;
}

void SpatialIndex::overlapping(const Box& window, std::vector<EntityId>& ids) const {
  query(tree_->rtree, bgi::intersects(toIndexBox(window)), ids);
}

std::vector<EntityId> SpatialIndex::inside(const Box& window) const {
  std::vector<EntityId> ids;
  query(tree_->rtree, bgi::covered_by(toIndexBox(window)), ids);
  return ids;
}

std::size_t SpatialIndex::size() const {
  return tree_->rtree.size();
}

}  // namespace gw::cad
