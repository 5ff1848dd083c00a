/*
 * Checks MergeIndex, which stores non-overlapping areas and answers which area holds a cell and
 * which areas meet another, against plain vector searches over random steps from fixed seeds. The
 * sheet's merge and unmerge are then checked the same way against plainMerge. Every step compares
 * the whole list, every cell of the grid and one random probe, and SCOPED_TRACE reports the first
 * step that differs.
 */
#include "standins/sheet/merge_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <tuple>

#include "sheet_fixture.h"

namespace gw::sheet {
namespace {

constexpr std::int32_t kGrid = 30;  // areas fall inside A1:AD30

// Orders by top, left, bottom and right so that overlapping() results can be compared whatever
// order they come in.
bool before(const Area& a, const Area& b) {
  return std::tie(a.top, a.left, a.bottom, a.right) < std::tie(b.top, b.left, b.bottom, b.right);
}

std::vector<Area> sorted(std::vector<Area> areas) {
  std::ranges::sort(areas, before);
  return areas;
}

// An area of up to 5 × 5 cells inside the grid.
Area randomArea(std::mt19937& rng) {
  auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
  std::int32_t top = pick(1, kGrid), left = pick(1, kGrid);
  // Clamping to kGrid keeps each area inside the grid, so areas near the edge are smaller than 5 ×
  // 5.
  return {top, left, std::min(top + pick(0, 4), kGrid), std::min(left + pick(0, 4), kGrid)};
}

std::optional<Area> plainAt(const std::vector<Area>& areas, CellRef cell) {
  for (const Area& a : areas)
    if (a.contains(cell)) return a;
  return std::nullopt;
}

std::vector<Area> plainOverlapping(const std::vector<Area>& areas, const Area& area) {
  std::vector<Area> found;
  for (const Area& a : areas)
    if (a.intersects(area)) found.push_back(a);
  return found;
}

TEST(MergeIndex, RandomAddsAndRemovalsAgreeWithAPlainList) {
  std::mt19937 rng(5);
  MergeIndex index;
  std::vector<Area> plain;
  for (int step = 0; step < 400; ++step) {
    Area area = randomArea(rng);
    // Only an area touching nothing is added, so the index never holds overlaps; any other area
    // removes every area it meets.
    if (plainOverlapping(plain, area).empty()) {
      index.add(area);
      plain.push_back(area);
    } else {
      index.removeOverlapping(area);
      std::erase_if(plain, [&](const Area& a) { return a.intersects(area); });
    }
    SCOPED_TRACE(testing::Message() << "step " << step << ", " << formatArea(area));
    // areas() must match the vector's order: adding appends, and removing keeps the order of the
    // rest.
    ASSERT_EQ(index.areas(), plain);
    // Going to kGrid + 1 also asks about cells outside every possible area, which must give
    // nothing.
    for (std::int32_t row = 1; row <= kGrid + 1; ++row)
      for (std::int32_t column = 1; column <= kGrid + 1; ++column)
        ASSERT_EQ(index.at({row, column}), plainAt(plain, {row, column}))
            << formatArea(Area::of({row, column}));
    Area probe = randomArea(rng);
    EXPECT_EQ(sorted(index.overlapping(probe)), sorted(plainOverlapping(plain, probe)))
        << formatArea(probe);
  }
}

TEST(MergeIndex, CopiesAreIndependent) {
  MergeIndex index;
  index.add({2, 2, 3, 3});
  // Copy construction, and the assignment below, must give separate storage.
  MergeIndex copy = index;
  copy.removeOverlapping({2, 2, 2, 2});
  copy.add({5, 5, 6, 6});
  EXPECT_EQ(index.at({3, 3}), (Area{2, 2, 3, 3}));
  EXPECT_FALSE(index.at({5, 5}));
  EXPECT_FALSE(copy.at({3, 3}));
  EXPECT_EQ(copy.at({6, 5}), (Area{5, 5, 6, 6}));
  index = copy;
  EXPECT_EQ(index.areas(), (std::vector<Area>{{5, 5, 6, 6}}));
  EXPECT_FALSE(index.at({2, 2}));
}

// Merging as the sheet does it, over a plain list: grow the area until it takes in every
// merged area it overlaps, drop those, add it (unless it is one cell).
void plainMerge(std::vector<Area>& merged, Area area) {
  // Repeats because uniting with one area can make the grown area meet another; it stops once a
  // full pass finds no area that meets it without lying inside it.
  for (bool grown = true; grown;) {
    grown = false;
    for (const Area& m : merged)
      if (m.intersects(area) && !area.contains(m)) {
        area = area.unite(m);
        grown = true;
      }
  }
  // The areas inside the grown area are the ones it swallowed.
  std::erase_if(merged, [&](const Area& m) { return area.contains(m); });
  if (area.cellCount() > 1) merged.push_back(area);
}

// MergeCells: true when merged areas cover the area, false when they miss it, else nothing.
std::optional<bool> plainMergeCells(const std::vector<Area>& merged, const Area& area) {
  // Areas in the list never overlap, so adding up the intersection sizes counts each covered cell
  // once. Example: with B3:D4 merged, the 8-cell probe B3:E4 has 6 covered cells, so the result is
  // neither true nor false.
  std::int64_t covered = 0;
  for (const Area& m : merged)
    if (m.intersects(area))
      covered += Area{std::max(m.top, area.top), std::max(m.left, area.left),
                      std::min(m.bottom, area.bottom), std::min(m.right, area.right)}
                     .cellCount();
  if (covered == 0) return false;
  if (covered == area.cellCount()) return true;
  return std::nullopt;
}

using MergedAreas = SheetTest;

TEST_F(MergedAreas, RandomMergesAndUnmergesAgreeWithAPlainList) {
  std::mt19937 rng(9);
  std::vector<Area> plain;
  for (int step = 0; step < 400; ++step) {
    Area area = randomArea(rng);
    // About one step in three unmerges.
    if (rng() % 3 == 0) {
      sheet->unmerge(area);
      std::erase_if(plain, [&](const Area& m) { return m.intersects(area); });
    } else {
      sheet->merge(area);
      plainMerge(plain, area);
    }
    SCOPED_TRACE(testing::Message() << "step " << step << ", " << formatArea(area));
    ASSERT_EQ(sheet->mergedAreas(), plain);
    for (std::int32_t row = 1; row <= kGrid; ++row)
      for (std::int32_t column = 1; column <= kGrid; ++column)
        ASSERT_EQ(sheet->mergedAreaAt({row, column}), plainAt(plain, {row, column}))
            << formatArea(Area::of({row, column}));
    std::string probe = formatArea(randomArea(rng));
    Variant mergeCells = range(probe.c_str()).get("MergeCells");
    std::optional<bool> read;
    if (!mergeCells.isEmpty()) read = mergeCells.toBool();
    // An empty MergeCells read is compared as nullopt.
    EXPECT_EQ(read, plainMergeCells(plain, parseAddress(probe).front())) << probe;
  }
}

}  // namespace
}  // namespace gw::sheet
