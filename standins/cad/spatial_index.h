// The index of entity extents: an R-tree, so that a window finds its candidates in
// O(log n + hits) instead of looking at every entity of the drawing.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "standins/cad/geometry.h"

namespace gw::cad {

using EntityId = std::uint32_t;

class SpatialIndex {
 public:
  SpatialIndex();
  ~SpatialIndex();
  SpatialIndex(const SpatialIndex&) = delete;
  SpatialIndex& operator=(const SpatialIndex&) = delete;

  void insert(EntityId id, const Box& extent);
  // Removes the entry made with exactly this extent; nothing when there is none.
  void remove(EntityId id, const Box& extent);

  // Entities whose extent overlaps (or touches) the window, in no particular order.
  std::vector<EntityId> overlapping(const Box& window) const;
  // The same into `ids`, which is cleared first (and keeps its room for the next query).
  void overlapping(const Box& window, std::vector<EntityId>& ids) const;
  // Entities whose extent lies inside the window.
  std::vector<EntityId> inside(const Box& window) const;

  std::size_t size() const;

 private:
  struct Tree;
  std::unique_ptr<Tree> tree_;
};

}  // namespace gw::cad
