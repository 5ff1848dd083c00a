/*
 * Tests the A1 address helpers: column numbers to letters, cell and range addresses, the column
 * span of a merge area, the join of a table start with a merge-area end, and parsing and writing
 * absolute addresses as TCellArea. A TCellArea holds left column, top row, right column, bottom
 * row in that order. Whole-row and whole-column addresses reach the sheet limits of 16384 columns
 * (XFD) and 1048576 rows.
 */
#include "automation/a1_address.h"

#include <gtest/gtest.h>

namespace gw::automation {
namespace {

struct LettersCase {
  std::int32_t column;
  const char* letters;
};

class ColumnLettersTest : public ::testing::TestWithParam<LettersCase> {};

TEST_P(ColumnLettersTest, GivesA1Letters) {
  EXPECT_EQ(ColumnLetters(GetParam().column), GetParam().letters);
}

// Letters count in base 26 with digits A=1 to Z=26 and no zero. For example, ABC is 1·676 + 2·26 +
// 3 = 731. 18279 is the first column that needs four letters.
INSTANTIATE_TEST_SUITE_P(Columns, ColumnLettersTest,
                         ::testing::Values(LettersCase{1, "A"}, LettersCase{26, "Z"},
                                           LettersCase{27, "AA"}, LettersCase{52, "AZ"},
                                           LettersCase{53, "BA"}, LettersCase{702, "ZZ"},
                                           LettersCase{703, "AAA"}, LettersCase{731, "ABC"},
                                           LettersCase{16384, "XFD"}, LettersCase{18279, "AAAA"}));

// Every column up to 20000 goes through ColumnLetters and back through MergeColumnSpan, so the two
// functions must agree on every letter sequence up to four letters.
TEST(ColumnLettersTest, RoundTripsThroughTheSpanRuleForEveryColumnUpToFourLetters) {
  // A span from column A to column n covers n columns: letters and their value agree.
  for (std::int32_t n = 1; n <= 20000; ++n) {
    std::string address = "$A$1:$" + ColumnLetters(n) + "$1";
    ASSERT_EQ(MergeColumnSpan(address), n) << address;
  }
}

// CellAddress takes the column first, then the row, and writes no dollar signs.
TEST(CellAddressTest, JoinsLettersAndDecimalRow) {
  EXPECT_EQ(CellAddress(2, 3), "B3");
  EXPECT_EQ(CellAddress(28, 1048576), "AB1048576");
}

struct SpanCase {
  const char* address;
  std::int32_t span;
};

class MergeColumnSpanTest : public ::testing::TestWithParam<SpanCase> {};

TEST_P(MergeColumnSpanTest, CountsColumnsOfTheAddress) {
  EXPECT_EQ(MergeColumnSpan(GetParam().address), GetParam().span) << GetParam().address;
}

// The span is right column minus left column plus one. For example, Z to AB is 28−26+1 = 3. A
// single cell counts as one column, and lower-case letters read like upper-case ones.
INSTANTIATE_TEST_SUITE_P(Addresses, MergeColumnSpanTest,
                         ::testing::Values(SpanCase{"$B$3", 1}, SpanCase{"$B$3:$D$5", 3},
                                           SpanCase{"$Z$1:$AB$1", 3}, SpanCase{"$C$4:$C$9", 1},
                                           SpanCase{"$A$1:$XFD$1", 16384}, SpanCase{"$b$3:$d$5", 3},
                                           SpanCase{"", 1}));

struct JoinCase {
  const char* merge;
  const char* table;
  const char* joined;
};

class JoinRangeAddressTest : public ::testing::TestWithParam<JoinCase> {};

// The result is the table address up to its colon, followed by the merge address from its colon on
// (or from its start when it has none), keeping at most 20 characters of that tail.
TEST_P(JoinRangeAddressTest, ReachesFromTableStartToMergeAreaEnd) {
  EXPECT_EQ(JoinRangeAddress(GetParam().merge, GetParam().table), GetParam().joined);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, JoinRangeAddressTest,
    ::testing::Values(
        // a single cell is its own merge area: the span ends at that cell
        JoinCase{"$C$4", "$B$3:$C$4", "$B$3:$C$4"},
        // a merged area captured at its first cell: the span ends at the area's corner
        JoinCase{"$C$4:$D$6", "$B$3:$C$4", "$B$3:$D$6"},
        // the tail after the colon is cut at 20 characters
        JoinCase{"$A$1:$ABCDEFGHIJKLMNOPQRSTUVWXYZ$1", "$A$1:$A$1", "$A$1:$ABCDEFGHIJKLMNOPQRS"},
        // without a colon the first 20 characters are the tail
        JoinCase{"$ABCDEFGHIJKLMNOPQRSTUVWXYZ$1", "$A$1:$A$1", "$A$1:$ABCDEFGHIJKLMNOPQRS"}));

// The arguments are left column, top row, right column, bottom row: (2,3,3,4) is B3 to C4.
TEST(TableAddressTest, RunsFromTheSelectionsFirstCellToTheCell) {
  EXPECT_EQ(TableAddress(2, 3, 3, 4), "$B$3:$C$4");
  EXPECT_EQ(TableAddress(27, 10, 28, 12), "$AA$10:$AB$12");
}

// Only the exact form is accepted: upper-case column letters with a dollar before every column and
// row, a row from 1, and one or two cells joined by a single colon. Anything else, even a trailing
// space, gives nullopt. An area of one cell is written back without a colon.
TEST(AbsoluteAddressTest, ReadsAndWritesTheFormOfMergeAreaAddress) {
  EXPECT_EQ(ParseAbsoluteAddress("$B$3"), (TCellArea{2, 3, 2, 3}));
  EXPECT_EQ(ParseAbsoluteAddress("$B$3:$AD$15"), (TCellArea{2, 3, 30, 15}));
  EXPECT_EQ(ParseAbsoluteAddress("$XFD$1048576"), (TCellArea{16384, 1048576, 16384, 1048576}));
  for (const char* other : {"", "B3", "$B3", "$B$3:", "$B$3:C5", "$b$3", "$B$0", "$B$3 ",
                            "$B$3:$C$5:$D$6", "$ABCD$1", "$A$12345678"})
    EXPECT_EQ(ParseAbsoluteAddress(other), std::nullopt) << other;
  EXPECT_EQ(AbsoluteAddress({2, 3, 2, 3}), "$B$3");
  EXPECT_EQ(AbsoluteAddress({2, 3, 30, 15}), "$B$3:$AD$15");
}

// A pair of rows spans columns 1 to 16384 and a pair of columns spans rows 1 to 1048576. Reversed
// ends are put in order, so $C:$A reads as A to C. Written back, each area becomes an ordinary
// cell-to-cell address that parses to the same area.
TEST(AbsoluteAddressTest, WholeRowsAndWholeColumnsReachAcrossTheSheet) {
  const std::pair<const char*, TCellArea> read[] = {
      {"$1:$2", {1, 1, 16384, 2}},
      {"$7:$7", {1, 7, 16384, 7}},
      {"$1:$1048576", {1, 1, 16384, 1048576}},
      {"$A:$B", {1, 1, 2, 1048576}},
      {"$XFD:$XFD", {16384, 1, 16384, 1048576}},
      {"$C:$A", {1, 1, 3, 1048576}},
  };
  for (const auto& [address, area] : read) {
    EXPECT_EQ(ParseAbsoluteAddress(address), area) << address;
    // Written back cell to cell, the form every other address function reads.
    EXPECT_EQ(ParseAbsoluteAddress(AbsoluteAddress(area)), area) << address;
  }
  EXPECT_EQ(AbsoluteAddress({1, 1, 16384, 2}), "$A$1:$XFD$2");
  // Whole rows and columns come as pairs of one kind.
  for (const char* other : {"$1", "$A", "$A$1:$B", "$A:$1", "$1:$B$2", "$A:", "$0:$1", "$1:$2$"})
    EXPECT_EQ(ParseAbsoluteAddress(other), std::nullopt) << other;
}

// CommonArea gives the overlap of two areas, or nullopt when they share no cell. For example,
// columns 1–3 and 2–5 on row 1 overlap in columns 2–3.
TEST(AbsoluteAddressTest, CommonAreaOfTwoAreas) {
  EXPECT_EQ(CommonArea({1, 1, 3, 1}, {2, 1, 5, 4}), (TCellArea{2, 1, 3, 1}));
  EXPECT_EQ(CommonArea({2, 2, 3, 3}, {1, 1, 5, 5}), (TCellArea{2, 2, 3, 3}));
  EXPECT_EQ(CommonArea({1, 1, 1, 1}, {2, 1, 5, 4}), std::nullopt);
}

}  // namespace
}  // namespace gw::automation
