// The lines cells show on a side: their own, else a shown neighbour's across it.
#include "adapters/office/shown_lines.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/excel_constants.h"

namespace gw::adapters::office {
namespace {

// same() tells kNone, kThin and kThick apart, so each expected line shows which block it came
// from.
const StoredBorderLine kNone{0, stored_line::None, 0};
const StoredBorderLine kThin{0, stored_line::Solid, 26};
const StoredBorderLine kThick{0xFF0000, stored_line::Solid, 88};

// Collects what one visit reported; neighbourReads counts calls to the neighbours' lines supplier,
// and complete keeps visitShownLines' result.
struct Shown {
  std::vector<StoredBorderLine> lines;
  int neighbourReads = 0;
  bool complete = true;
};

// The lines B2:B4 (rows and columns from 0: 1..3, 1) show on `side`.
Shown linesOf(std::int32_t side, const std::vector<LinedBlocks>& own,
              const std::vector<LinedBlocks>& across, const std::vector<CellBlock>& shown,
              std::size_t stopAfter = 100) {
  Shown out;
  // Counting calls here lets each case check how often the neighbours' lines were fetched; the
  // shown cells' supplier is not counted.
  Neighbours neighbours{[&] {
                          ++out.neighbourReads;
                          return across;
                        },
                        [&] { return shown; }};
  // The visitor asks to go on until stopAfter lines are gathered; with stopAfter 1 it answers
  // false after the first line.
  out.complete = visitShownLines({1, 1, 3, 1}, side, own, neighbours, [&](const auto& line) {
    out.lines.push_back(line);
    return out.lines.size() < stopAfter;
  });
  return out;
}

bool same(const StoredBorderLine& a, const StoredBorderLine& b) {
  return a.color == b.color && a.style == b.style && a.width == b.width;
}

TEST(ShownLines, ASideShowsItsOwnLineElseItsShownNeighboursAcrossIt) {
  const CellBlock column{1, 1, 3, 1};
  const CellBlock left{1, 0, 3, 0};  // the neighbours across the left side
  struct Case {
    const char* what;
    std::vector<LinedBlocks> own;
    std::vector<LinedBlocks> across;
    std::vector<CellBlock> shown;
    std::vector<StoredBorderLine> expected;
    int neighbourReads;
  };
  // Each case gives the column's own lined blocks, the neighbours' lined blocks, the neighbour
  // cells that are shown, then the lines expected in visiting order and the expected count of
  // neighbour reads.
  const Case cases[] = {
      {"own lines: neighbours not read",
       {{{column}, kThick}},
       {{{left}, kThin}},
       {left},
       {kThick},
       0},
      {"no own line: the neighbour's", {{{column}, kNone}}, {{{left}, kThin}}, {left}, {kThin}, 1},
      {"a hidden neighbour lends none", {{{column}, kNone}}, {{{left}, kThin}}, {}, {kNone}, 1},
      {"one neighbour of three hidden",
       {{{column}, kNone}},
       {{{left}, kThin}},
       {{1, 0, 1, 0}, {3, 0, 3, 0}},
       {kThin, kNone},
       1},
      {"neighbours without a line",
       {{{column}, kNone}},
       {{{{1, 0, 2, 0}}, kNone}, {{{3, 0, 3, 0}}, kThick}},
       {left},
       {kNone, kThick},
       1},
      {"own and lent",
       {{{{1, 1, 1, 1}}, kThick}, {{{2, 1, 3, 1}}, kNone}},
       {{{left}, kThin}},
       {left},
       {kThick, kThin},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // With the left edge, the neighbours across are column 0, the `left` block.
    const Shown got = linesOf(xlEdgeLeft, c.own, c.across, c.shown);
    ASSERT_EQ(got.lines.size(), c.expected.size());
    for (std::size_t i = 0; i < c.expected.size(); ++i)
      EXPECT_TRUE(same(got.lines[i], c.expected[i])) << i;
    EXPECT_EQ(got.neighbourReads, c.neighbourReads);
    EXPECT_TRUE(got.complete);
  }
}

// A block on row 0 with its top edge has nothing above it, so it falls back to its own line.
TEST(ShownLines, CellsOnTheSheetsFirstRowShowTheirOwnAbove) {
  const CellBlock top{0, 1, 0, 3};
  EXPECT_FALSE(blockAcross(top, xlEdgeTop));
  // Only cells with a neighbour above count: rows 0..2 give rows 1..2, whose neighbours above are
  // rows 0..1, so the result is {0,1,1,1}; the right edge of column 1 maps to column 2.
  EXPECT_EQ(blockAcross({0, 1, 2, 1}, xlEdgeTop), (CellBlock{0, 1, 1, 1}));
  EXPECT_EQ(blockAcross({1, 1, 2, 1}, xlEdgeRight), (CellBlock{1, 2, 2, 2}));
  Shown out;
  // Both suppliers are empty, since a block on the first row has no neighbours above to read.
  Neighbours none{[] { return std::vector<LinedBlocks>{}; },
                  [] { return std::vector<CellBlock>{}; }};
  EXPECT_TRUE(visitShownLines(top, xlEdgeTop, {{{top}, kNone}}, none, [&](const auto& line) {
    out.lines.push_back(line);
    return true;
  }));
  ASSERT_EQ(out.lines.size(), 1u);
  EXPECT_TRUE(same(out.lines[0], kNone));
}

// Two own blocks would give two lines; stopping after the first leaves one and the visit reports
// that it was not complete.
TEST(ShownLines, StopsWhenTold) {
  const Shown got =
      linesOf(xlEdgeLeft, {{{{1, 1, 1, 1}}, kThick}, {{{2, 1, 3, 1}}, kThin}}, {}, {}, 1);
  EXPECT_EQ(got.lines.size(), 1u);
  EXPECT_FALSE(got.complete);
}

}  // namespace
}  // namespace gw::adapters::office
