// The index of entity extents: grids of cells whose widths and heights are powers of two, one
// grid per cell size in use. A box is filed in the grid whose cells are at least twice as wide
// and as high as the box, under the cell that holds its centre, so that it never reaches past
// the neighbouring cells. A window then looks at a few cells of each grid that holds anything
// near it instead of at every entity, and filing or taking out a box touches one cell. Texts
// and table lines fall into a few grids; a line lengthened step by step moves to another grid
// each time it doubles.
#pragma once

#include <cstdint>
#include <vector>

#include "standins/cad/geometry.h"

namespace gw::cad {

using EntityId = std::uint32_t;

class SpatialIndex {
 public:
  void insert(EntityId id, const Box& extent);
  // Removes the entry made with exactly this extent; nothing when there is none.
  void remove(EntityId id, const Box& extent);
  // Room for this many entries in all, so that a drawing of known size is filed without the
  // entries being moved as they grow.
  void reserve(std::size_t entries);

  // Entities whose extent overlaps (or touches) the window, in no particular order.
  std::vector<EntityId> overlapping(const Box& window) const;
  // The same into `ids`, which is cleared first (and keeps its room for the next query).
  void overlapping(const Box& window, std::vector<EntityId>& ids) const;
  // Entities whose extent lies inside the window.
  std::vector<EntityId> inside(const Box& window) const;

  std::size_t size() const { return size_; }

 private:
  static constexpr std::uint32_t kNone = 0xFFFFFFFF;

  // One filed box; the entries of a cell are chained through `next`.
  struct Entry {
    Box box;
    EntityId id = 0;
    std::uint32_t next = kNone;
  };

  // A cell of a grid, found by its column and row packed into one key. A cell that was
  // emptied keeps its place, with no first entry, until the table grows.
  struct Cell {
    std::uint64_t key = 0;
    std::uint32_t first = kNone;
    bool used = false;
  };

  // The cells of one size, in an open-addressed table at most half full, and the box around
  // everything ever filed there (a window outside it skips the grid). Neither reach shrinks.
  struct Grid {
    int xExponent = 0;    // cells are 2^xExponent wide
    int yExponent = 0;    // and 2^yExponent high
    double xScale = 1.0;  // 2^-xExponent: a coordinate times this is a cell number
    double yScale = 1.0;
    // How far, in cells, the boxes filed here reach from their centres at most: less than a
    // quarter, and nothing along a side that none of them has (a grid of table lines).
    double xReach = 0.0;
    double yReach = 0.0;
    std::vector<Cell> cells;
    std::size_t usedCells = 0;
    std::size_t entries = 0;
    Box reach;
  };

  // Where a box is filed: its grid's cell size and the key of its cell.
  struct Place {
    int xExponent = 0;
    int yExponent = 0;
    std::uint64_t key = 0;
  };

  static bool placeOf(const Box& box, Place& place);
  Grid& gridFor(const Place& place);
  std::uint32_t& firstOf(Grid& grid, std::uint64_t key);
  std::uint32_t* findFirst(Grid& grid, std::uint64_t key);
  const std::uint32_t* findFirst(const Grid& grid, std::uint64_t key) const;
  void growCells(Grid& grid);
  std::uint32_t newEntry(EntityId id, const Box& box, std::uint32_t next);

  // Calls visit(entry) for every entry that may meet the window.
  template <class Visit>
  void visitNear(const Box& window, Visit&& visit) const;
  template <class Visit>
  void visitChain(std::uint32_t first, Visit& visit) const;

  std::vector<Entry> entries_;
  std::uint32_t freeEntries_ = kNone;  // entries removed, chained for reuse
  std::vector<Grid> grids_;            // in no particular order; a few at most
  std::uint32_t unplaced_ = kNone;     // boxes with coordinates that are not finite
  std::size_t size_ = 0;
};

}  // namespace gw::cad
