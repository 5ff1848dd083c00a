#include "standins/cad/spatial_index.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <utility>

namespace gw::cad {

namespace {

// Cell numbers stay within ±2^kCellBits, so that a column and a row pack into one key.
constexpr int kCellBits = 30;
// A box without width (a horizontal line) or without height gets cells 2^kMostAspect times
// narrower than they are long, rather than cells as thin as it is: thin cells would make a
// wide window over many short lines look at far more cells than there are lines (a window
// wider than the filed cells looks at those instead). Cells only a few times narrower than
// long would put the lines of many table rows into one cell, each of them tested by every
// small window there.
constexpr int kMostAspect = 6;
constexpr int kLowestExponent = -1000;
// What a box's centre may be off by, in cells, from rounding: far more than the rounding of a
// centre or of a window's side can add up to (cell numbers have at most 31 bits).
constexpr double kRounding = 1e-5;
constexpr std::size_t kFewestCells = 16;
// Cell numbers a window side is kept within: past every cell a box can be filed under.
constexpr double kFurthest = 2.0 * (1ll << kCellBits);

// The exponent of the cells for a box side of this length: cells at least twice as long.
int exponentFor(double length) {
  return length > 0.0 ? std::ilogb(length) + 2 : INT_MIN;
}

// The lowest exponent whose cells number a coordinate with at most kCellBits bits.
int exponentToReach(double coordinate) {
  coordinate = std::fabs(coordinate);
  return coordinate > 0.0 ? std::ilogb(coordinate) + 1 - kCellBits : kLowestExponent;
}

// The scale that turns a coordinate into a cell number: a power of two, so exact.
double scaleFor(int exponent) {
  return std::ldexp(1.0, -exponent);
}

// The cell a scaled coordinate falls in, kept to the numbers cells can have.
std::int64_t cellAt(double scaled) {
  scaled = std::clamp(scaled, -kFurthest, kFurthest);
  const auto cell = static_cast<std::int64_t>(scaled);
  return cell - (static_cast<double>(cell) > scaled);  // rounded down, not towards zero
}

// The cells a window's side [low, high] may find boxes in, for boxes that reach at most
// `reach` cells from their centres along that side.
std::pair<std::int64_t, std::int64_t> cellsAround(double low, double high, double scale,
                                                  double reach) {
  reach += kRounding;
  return {cellAt(low * scale - reach), cellAt(high * scale + reach)};
}

std::uint64_t keyOf(std::int64_t column, std::int64_t row) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(column)) << 32) |
         static_cast<std::uint32_t>(row);
}

std::size_t hashOf(std::uint64_t key) {
  return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 32);
}

bool isFinite(const Box& b) {
  return std::isfinite(b.xmin) && std::isfinite(b.ymin) && std::isfinite(b.xmax) &&
         std::isfinite(b.ymax);
}

// The very box an entry was made with, bit for bit (a box with a NaN is equal to itself).
bool sameBox(const Box& a, const Box& b) {
  return std::memcmp(&a, &b, sizeof(Box)) == 0;
}

// Box::overlaps, here where the compiler can fold it into the walk of a cell.
inline bool meets(const Box& a, const Box& b) {
  return a.xmin <= b.xmax && b.xmin <= a.xmax && a.ymin <= b.ymax && b.ymin <= a.ymax;
}

Box around(const Box& a, const Box& b) {
  return {std::min(a.xmin, b.xmin), std::min(a.ymin, b.ymin), std::max(a.xmax, b.xmax),
          std::max(a.ymax, b.ymax)};
}

}  // namespace

bool SpatialIndex::placeOf(const Box& box, Place& place) {
  if (!isFinite(box)) return false;
  const double width = box.xmax - box.xmin, height = box.ymax - box.ymin;
  if (!std::isfinite(width) || !std::isfinite(height)) return false;
  const double cx = box.xmin / 2 + box.xmax / 2, cy = box.ymin / 2 + box.ymax / 2;
  int ex = exponentFor(width), ey = exponentFor(height);
  if (ex == INT_MIN && ey != INT_MIN) ex = ey - kMostAspect;
  if (ey == INT_MIN && ex != INT_MIN) ey = ex - kMostAspect;
  place.xExponent = std::max({ex, exponentToReach(cx), kLowestExponent});
  place.yExponent = std::max({ey, exponentToReach(cy), kLowestExponent});
  place.key = keyOf(cellAt(cx * scaleFor(place.xExponent)), cellAt(cy * scaleFor(place.yExponent)));
  return true;
}

SpatialIndex::Grid& SpatialIndex::gridFor(const Place& place) {
  for (Grid& g : grids_)
    if (g.xExponent == place.xExponent && g.yExponent == place.yExponent) return g;
  Grid& g = grids_.emplace_back();
  g.xExponent = place.xExponent;
  g.yExponent = place.yExponent;
  g.xScale = scaleFor(g.xExponent);
  g.yScale = scaleFor(g.yExponent);
  return g;
}

void SpatialIndex::growCells(Grid& grid) {
  std::size_t live = 0;
  for (const Cell& c : grid.cells) live += c.used && c.first != kNone;
  std::size_t size = kFewestCells;
  while ((live + 1) * 2 > size) size *= 2;
  std::vector<Cell> old(size);
  old.swap(grid.cells);
  grid.usedCells = 0;
  for (const Cell& c : old)
    if (c.used && c.first != kNone) firstOf(grid, c.key) = c.first;
}

std::uint32_t& SpatialIndex::firstOf(Grid& grid, std::uint64_t key) {
  if ((grid.usedCells + 1) * 2 > grid.cells.size()) growCells(grid);
  const std::size_t mask = grid.cells.size() - 1;
  for (std::size_t s = hashOf(key) & mask;; s = (s + 1) & mask) {
    Cell& c = grid.cells[s];
    if (!c.used) {
      c.used = true;
      c.key = key;
      c.first = kNone;
      ++grid.usedCells;
      return c.first;
    }
    if (c.key == key) return c.first;
  }
}

const std::uint32_t* SpatialIndex::findFirst(const Grid& grid, std::uint64_t key) const {
  if (grid.cells.empty()) return nullptr;
  const std::size_t mask = grid.cells.size() - 1;
  for (std::size_t s = hashOf(key) & mask;; s = (s + 1) & mask) {
    const Cell& c = grid.cells[s];
    if (!c.used) return nullptr;
    if (c.key == key) return &c.first;
  }
}

std::uint32_t* SpatialIndex::findFirst(Grid& grid, std::uint64_t key) {
  return const_cast<std::uint32_t*>(std::as_const(*this).findFirst(grid, key));
}

std::uint32_t SpatialIndex::newEntry(EntityId id, const Box& box, std::uint32_t next) {
  Entry entry{box, id, next};
  if (freeEntries_ != kNone) {
    const std::uint32_t reused = freeEntries_;
    freeEntries_ = entries_[reused].next;
    entries_[reused] = entry;
    return reused;
  }
  entries_.push_back(entry);
  return static_cast<std::uint32_t>(entries_.size() - 1);
}

void SpatialIndex::reserve(std::size_t entries) {
  entries_.reserve(entries);
}

void SpatialIndex::insert(EntityId id, const Box& extent) {
  Place place;
  if (!placeOf(extent, place)) {
    unplaced_ = newEntry(id, extent, unplaced_);
  } else {
    Grid& grid = gridFor(place);
    std::uint32_t& first = firstOf(grid, place.key);
    first = newEntry(id, extent, first);
    grid.reach = grid.entries == 0 ? extent : around(grid.reach, extent);
    grid.xReach = std::max(grid.xReach, (extent.xmax - extent.xmin) / 2 * grid.xScale);
    grid.yReach = std::max(grid.yReach, (extent.ymax - extent.ymin) / 2 * grid.yScale);
    ++grid.entries;
  }
  ++size_;
}

void SpatialIndex::remove(EntityId id, const Box& extent) {
  Place place;
  Grid* grid = nullptr;
  std::uint32_t* link = &unplaced_;
  if (placeOf(extent, place)) {
    auto found = std::find_if(grids_.begin(), grids_.end(), [&](const Grid& g) {
      return g.xExponent == place.xExponent && g.yExponent == place.yExponent;
    });
    if (found == grids_.end()) return;
    grid = &*found;
    link = findFirst(*grid, place.key);
    if (!link) return;
  }
  for (; *link != kNone; link = &entries_[*link].next) {
    Entry& entry = entries_[*link];
    if (entry.id != id || !sameBox(entry.box, extent)) continue;
    const std::uint32_t gone = *link;
    *link = entry.next;
    entry.next = freeEntries_;
    freeEntries_ = gone;
    if (grid) --grid->entries;
    --size_;
    return;
  }
}

template <class Visit>
void SpatialIndex::visitChain(std::uint32_t first, Visit& visit) const {
  for (std::uint32_t i = first; i != kNone; i = entries_[i].next) visit(entries_[i]);
}

template <class Visit>
void SpatialIndex::visitNear(const Box& window, Visit&& visit) const {
  if (std::isnan(window.xmin) || std::isnan(window.ymin) || std::isnan(window.xmax) ||
      std::isnan(window.ymax))
    return;
  visitChain(unplaced_, visit);
  for (const Grid& grid : grids_) {
    if (grid.entries == 0 || !meets(grid.reach, window)) continue;
    const auto [x0, x1] = cellsAround(window.xmin, window.xmax, grid.xScale, grid.xReach);
    const auto [y0, y1] = cellsAround(window.ymin, window.ymax, grid.yScale, grid.yReach);
    const double cells = (static_cast<double>(x1 - x0) + 1) * (static_cast<double>(y1 - y0) + 1);
    if (cells > static_cast<double>(grid.usedCells)) {
      // A window wide for these cells: every filed cell is quicker to look at than the window's.
      for (const Cell& c : grid.cells) {
        if (!c.used || c.first == kNone) continue;
        const auto column = static_cast<std::int32_t>(c.key >> 32);
        const auto row = static_cast<std::int32_t>(c.key & 0xFFFFFFFF);
        if (column >= x0 && column <= x1 && row >= y0 && row <= y1) visitChain(c.first, visit);
      }
      continue;
    }
    for (std::int64_t x = x0; x <= x1; ++x)
      for (std::int64_t y = y0; y <= y1; ++y)
        if (const std::uint32_t* first = findFirst(grid, keyOf(x, y))) visitChain(*first, visit);
  }
}

std::vector<EntityId> SpatialIndex::overlapping(const Box& window) const {
  std::vector<EntityId> ids;
  overlapping(window, ids);
  return ids;
}

void SpatialIndex::overlapping(const Box& window, std::vector<EntityId>& ids) const {
  ids.clear();
  visitNear(window, [&](const Entry& e) {
    if (meets(e.box, window)) ids.push_back(e.id);
  });
}

std::vector<EntityId> SpatialIndex::inside(const Box& window) const {
  std::vector<EntityId> ids;
  visitNear(window, [&](const Entry& e) {
    if (window.contains(e.box)) ids.push_back(e.id);
  });
  return ids;
}

}  // namespace gw::cad
