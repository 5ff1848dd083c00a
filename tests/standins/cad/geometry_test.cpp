/*
 * Tests the geometry helpers: segmentTouches clips a segment against an axis-aligned Box and
 * counts reaching an edge or corner as a hit, and Box::spanning orders two corners given in any
 * order. Box::contains and Box::overlaps both include the edges, so a single shared corner counts.
 * Every segment case is checked with its ends swapped as well, so the answer must not depend on
 * direction.
 */
#include <gtest/gtest.h>

#include "standins/cad/geometry.h"

namespace gw::cad {
namespace {

struct SegmentCase {
  const char* what;
  Point3 a, b;
  bool touches;
};

TEST(SegmentTouches, ClipsSegmentsAgainstTheRectangle) {
  // Box fields run min x, min y, max x, max y, as the spanning test below shows.
  const Box box{0, 0, 10, 10};
  // Worked edges: "grazes a corner" lies on y = x + 10 and passes exactly through (0,10). "misses
  // past a corner" lies on y = x + 11, crossing x = 0 at y = 11 and y = 10 at x = -1, both
  // outside.
  const SegmentCase cases[] = {
      {"both ends inside", {1, 1}, {9, 9}, true},
      {"one end inside", {5, 5}, {20, 5}, true},
      {"passes straight through", {-5, 5}, {15, 5}, true},
      {"diagonal through corners", {-1, -1}, {11, 11}, true},
      {"ends on the edge", {-5, 5}, {0, 5}, true},
      {"grazes a corner", {-5, 5}, {5, 15}, true},
      {"runs along the top edge", {-5, 10}, {15, 10}, true},
      {"misses past a corner", {-5, 6}, {4, 15}, false},
      {"stops short", {-5, 5}, {-0.001, 5}, false},
      {"parallel above", {-5, 10.5}, {15, 10.5}, false},
      {"vertical beside", {11, -5}, {11, 15}, false},
      {"zero length outside", {12, 12}, {12, 12}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(segmentTouches(c.a, c.b, box), c.touches) << c.what;
    EXPECT_EQ(segmentTouches(c.b, c.a, box), c.touches) << c.what << " (reversed)";
  }
}

// The point lies on the line y = 0.6x. The square's corners are given high-then-low to spanning,
// and the second line, 0.01 higher, misses a square whose half side is only 0.0001.
TEST(SegmentTouches, FindsADiagonalInATinySquareAroundAPointOnIt) {
  // The table code looks for lines through a point with a square of side 0.0002.
  Point3 on{3.7, 3.7 * 0.6};
  Box tiny = Box::spanning({on.x + 0.0001, on.y + 0.0001}, {on.x - 0.0001, on.y - 0.0001});
  EXPECT_TRUE(segmentTouches({0, 0}, {100, 60}, tiny));
  EXPECT_FALSE(segmentTouches({0, 0.01}, {100, 60.01}, tiny));
}

TEST(BoxTest, SpanningTakesCornersInAnyOrderAndEdgesCount) {
  Box b = Box::spanning({5, 1}, {2, 7});
  EXPECT_EQ(b, (Box{2, 1, 5, 7}));
  EXPECT_TRUE(b.contains(Point3{2, 7}));
  // A box sharing only the corner (5,7) overlaps, while a gap of 0.01 does not.
  EXPECT_TRUE(b.overlaps(Box{5, 7, 9, 9}));  // touching at a corner
  EXPECT_FALSE(b.overlaps(Box{5.01, 0, 9, 9}));
  EXPECT_TRUE(b.contains(Box{2, 1, 5, 7}));
  EXPECT_FALSE(b.contains(Box{2, 1, 5, 7.01}));
}

}  // namespace
}  // namespace gw::cad
