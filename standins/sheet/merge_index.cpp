#include "standins/sheet/merge_index.h"

#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <boost/iterator/function_output_iterator.hpp>

namespace gw::sheet {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

// Rows and columns as whole-number coordinates. Boxes include their edges, as areas include
// their last row and column, so boxes that touch are areas that share cells.
using GridPoint = bg::model::point<std::int32_t, 2, bg::cs::cartesian>;
using GridBox = bg::model::box<GridPoint>;

struct MergeIndex::Tree {
  bgi::rtree<GridBox, bgi::quadratic<16>> rtree;
};

namespace {

GridBox boxOf(const Area& a) {
  return {{a.top, a.left}, {a.bottom, a.right}};
}

Area areaOf(const GridBox& b) {
  return {b.min_corner().get<0>(), b.min_corner().get<1>(), b.max_corner().get<0>(),
          b.max_corner().get<1>()};
}

}  // namespace

MergeIndex::MergeIndex() : tree_(std::make_unique<Tree>()) {}
MergeIndex::~MergeIndex() = default;

MergeIndex::MergeIndex(const MergeIndex& other)
    : areas_(other.areas_), tree_(std::make_unique<Tree>(*other.tree_)) {}

MergeIndex& MergeIndex::operator=(const MergeIndex& other) {
  if (this != &other) {
    areas_ = other.areas_;
    tree_ = std::make_unique<Tree>(*other.tree_);
  }
  return *this;
}

// The queries hand their hits to an output iterator: the tree's own query iterators take a heap
// block each, and a reader of a table asks for the merged area of every cell.
std::optional<Area> MergeIndex::at(CellRef cell) const {
  std::optional<Area> found;  // areas do not overlap: a cell lies in one at most
  tree_->rtree.query(
      bgi::intersects(GridPoint{cell.row, cell.column}),
      boost::make_function_output_iterator([&](const GridBox& box) { found = areaOf(box); }));
  return found;
}

std::vector<Area> MergeIndex::overlapping(const Area& area) const {
  std::vector<Area> found;
  tree_->rtree.query(bgi::intersects(boxOf(area)),
                     boost::make_function_output_iterator(
                         [&](const GridBox& box) { found.push_back(areaOf(box)); }));
  return found;
}

void MergeIndex::add(const Area& area) {
  areas_.push_back(area);
  tree_->rtree.insert(boxOf(area));
}

void MergeIndex::removeOverlapping(const Area& area) {
  std::vector<Area> gone = overlapping(area);
  if (gone.empty()) return;
  for (const Area& g : gone) tree_->rtree.remove(boxOf(g));
  std::erase_if(areas_, [&](const Area& a) { return a.intersects(area); });
}

}  // namespace gw::sheet
