// The merged areas of a sheet, in the order they were made, with an R-tree over them: the
// area holding a cell and the areas overlapping a range are found in O(log n + hits) instead
// of by looking at every merged area. The areas never overlap one another.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "standins/sheet/cell_address.h"

namespace gw::sheet {

class MergeIndex {
 public:
  MergeIndex();
  ~MergeIndex();
  MergeIndex(const MergeIndex& other);
  MergeIndex& operator=(const MergeIndex& other);

  // In the order they were made, which is the order a file lists them in.
  const std::vector<Area>& areas() const { return areas_; }
  // The area holding the cell.
  std::optional<Area> at(CellRef cell) const;
  // The areas sharing at least one cell with `area`, in no particular order.
  std::vector<Area> overlapping(const Area& area) const;

  // Adds an area that overlaps none of those held.
  void add(const Area& area);
  // Removes every area sharing a cell with `area`. Finding them costs O(log n + hits); the
  // ordered list is rewritten, O(n), only when one goes.
  void removeOverlapping(const Area& area);

 private:
  struct Tree;
  std::vector<Area> areas_;
  std::unique_ptr<Tree> tree_;
};

}  // namespace gw::sheet
