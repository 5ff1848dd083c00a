#include "standins/cad/spatial_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace gw::cad {
namespace {

struct Filed {
  EntityId id;
  Box box;
};

std::vector<EntityId> sorted(std::vector<EntityId> ids) {
  std::sort(ids.begin(), ids.end());
  return ids;
}

std::vector<EntityId> plainOverlapping(const std::vector<Filed>& filed, const Box& window) {
  std::vector<EntityId> ids;
  for (const Filed& f : filed)
    if (f.box.overlaps(window)) ids.push_back(f.id);
  return sorted(ids);
}

std::vector<EntityId> plainInside(const std::vector<Filed>& filed, const Box& window) {
  std::vector<EntityId> ids;
  for (const Filed& f : filed)
    if (window.contains(f.box)) ids.push_back(f.id);
  return sorted(ids);
}

// Boxes of every shape the drawing files: texts, table lines without width or height, dots,
// long lines, boxes far from the origin and very small ones, on a few scales.
Box randomBox(std::mt19937& random) {
  std::uniform_int_distribution<int> shape(0, 5);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const double scale = std::pow(10.0, std::uniform_int_distribution<int>(-6, 9)(random));
  const double x = (unit(random) - 0.5) * 2000 * scale, y = (unit(random) - 0.5) * 2000 * scale;
  const double w = unit(random) * 100 * scale, h = unit(random) * 10 * scale;
  switch (shape(random)) {
    case 0:
      return {x, y, x + w, y};  // a horizontal line
    case 1:
      return {x, y, x, y + h * 100};  // a vertical one
    case 2:
      return {x, y, x, y};  // a dot
    case 3:
      return {x, y, x + w * 1000, y + h};  // long and thin
    default:
      return {x, y, x + w, y + h};
  }
}

Box windowAround(const Box& b, double margin) {
  return {b.xmin - margin, b.ymin - margin, b.xmax + margin, b.ymax + margin};
}

// The index answers what a look at every box answers, for boxes of all shapes and scales,
// while boxes are filed, taken out and filed again as a lengthened line is.
TEST(SpatialIndex, FindsWhatALookAtEveryBoxFinds) {
  std::mt19937 random(7);
  SpatialIndex index;
  std::vector<Filed> filed;
  for (EntityId id = 0; id < 3000; ++id) {
    filed.push_back({id, randomBox(random)});
    index.insert(id, filed.back().box);
  }
  // Half of them change: taken out with their old box and filed with a new one.
  for (std::size_t i = 0; i < filed.size(); i += 2) {
    index.remove(filed[i].id, filed[i].box);
    Box& b = filed[i].box;
    b = i % 4 == 0 ? Box{b.xmin, b.ymin, b.xmax + (b.xmax - b.xmin) * 3 + 1, b.ymax}
                   : randomBox(random);
    index.insert(filed[i].id, b);
  }
  ASSERT_EQ(index.size(), filed.size());

  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (int q = 0; q < 600; ++q) {
    const Box& near = filed[static_cast<std::size_t>(q * 5) % filed.size()].box;
    const double margin = q % 3 == 0 ? 0.0001 : std::fabs(near.xmin) * unit(random);
    const Box window = q % 7 == 0 ? randomBox(random) : windowAround(near, margin);
    ASSERT_EQ(sorted(index.overlapping(window)), plainOverlapping(filed, window)) << "query " << q;
    ASSERT_EQ(sorted(index.inside(window)), plainInside(filed, window)) << "query " << q;
  }
  const double inf = std::numeric_limits<double>::infinity();
  const Box everything{-inf, -inf, inf, inf};
  EXPECT_EQ(sorted(index.overlapping(everything)), plainOverlapping(filed, everything));
}

TEST(SpatialIndex, TakesOutOnlyTheEntryWithThatIdAndBox) {
  SpatialIndex index;
  const Box box{0, 0, 10, 0};
  index.insert(1, box);
  index.insert(2, box);
  index.remove(1, Box{0, 0, 10, 1});  // not the box it was filed with
  index.remove(3, box);               // nor an id it holds
  EXPECT_EQ(sorted(index.overlapping(box)), (std::vector<EntityId>{1, 2}));
  index.remove(1, box);
  EXPECT_EQ(index.overlapping(box), (std::vector<EntityId>{2}));
  EXPECT_EQ(index.size(), 1u);
}

// Boxes a file may bring: coordinates that are not finite, or so large that their sides
// overflow, are found by windows that meet them and can be taken out again.
TEST(SpatialIndex, KeepsBoxesWithoutFiniteSides) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double huge = std::numeric_limits<double>::max();
  SpatialIndex index;
  index.insert(1, Box{0, 0, inf, 1});
  index.insert(2, Box{nan, 0, 1, 1});
  index.insert(3, Box{-huge, -huge, huge, huge});
  index.insert(4, Box{5, 5, 6, 6});
  EXPECT_EQ(sorted(index.overlapping(Box{1e300, 0.5, 1e300, 0.5})), (std::vector<EntityId>{1, 3}));
  EXPECT_EQ(index.overlapping(Box{nan, nan, nan, nan}), std::vector<EntityId>{});
  index.remove(2, Box{nan, 0, 1, 1});
  index.remove(1, Box{0, 0, inf, 1});
  index.remove(3, Box{-huge, -huge, huge, huge});
  EXPECT_EQ(index.size(), 1u);
  EXPECT_EQ(index.overlapping(Box{-inf, -inf, inf, inf}), (std::vector<EntityId>{4}));
}

}  // namespace
}  // namespace gw::cad
