/*
 * Checks ExtractRunMarkers, which removes one kind's inline markers from a text and records each
 * as a FormatRun in a shared FormatRunTable. A marker is two marker characters followed by a
 * hexadecimal length, and its run holds the kind, the 1-based start in the cleaned text, and that
 * length. The fixture clears the table before each test. extractAll handles superscript, subscript
 * and underline in that order, so their entries appear in that order. Removing a later kind's
 * markers shifts the starts already recorded behind them.
 */
#include "cad2excel/format_runs.h"

#include <gtest/gtest.h>

#include <string>

namespace gw::cad2excel {
namespace {

// Marker pairs for each kind; in these tests superscript runs carry kind 0, subscript 1 and
// underline 2.
const std::u16string kSup = u"\u0001\u0001";
const std::u16string kSub = u"\u0002\u0002";
const std::u16string kUnder = u"\u0003\u0003";

class RunMarkers : public ::testing::Test {
 protected:
  RunMarkers() { ClearRunTable(runs); }

  // All three kinds in turn, as a cell text is prepared.
  std::u16string extractAll(std::u16string text) {
    for (RunKind kind : {RunKind::Superscript, RunKind::Subscript, RunKind::Underline})
      text = ExtractRunMarkers(std::move(text), kind, runs);
    return text;
  }

  FormatRunTable runs;
};

TEST_F(RunMarkers, SubscriptTwoInWater) {
  EXPECT_EQ(extractAll(u"H" + kSub + u"012O"), u"H2O");
  EXPECT_EQ(runs[0], (FormatRun{1, 2, 1}));
  EXPECT_TRUE(runs[1].isFree());
}

// The underline marker and its two digits are 4 characters, so removing them moves the superscript
// start from 7 down to 3.
TEST_F(RunMarkers, LaterRemovalShiftsEarlierRunsBehindIt) {
  EXPECT_EQ(extractAll(kUnder + u"01xy" + kSup + u"01z"), u"xyz");
  EXPECT_EQ(runs[0], (FormatRun{0, 3, 1}));  // found at 7, moved by the underline marker
  EXPECT_EQ(runs[1], (FormatRun{2, 1, 1}));
}

TEST_F(RunMarkers, LengthZeroIsRecorded) {
  EXPECT_EQ(extractAll(u"ab" + kSup + u"00c"), u"abc");
  EXPECT_EQ(runs[0], (FormatRun{0, 3, 0}));
}

TEST_F(RunMarkers, LengthIsHexadecimalInEitherCase) {
  EXPECT_EQ(ExtractRunMarkers(kSup + u"1F" + kSup + u"a0x", RunKind::Superscript, runs), u"x");
  // "1F" gives 31 and "a0" gives 160; once the first marker is gone the second also sits at the
  // front, so both runs start at 1.
  EXPECT_EQ(runs[0], (FormatRun{0, 1, 31}));
  EXPECT_EQ(runs[1], (FormatRun{0, 1, 160}));
}

// A marker followed by a single hex digit at the very end still counts, giving length 5 at start 3
// with no text after it.
TEST_F(RunMarkers, OneDigitAtTheEndOfTheText) {
  EXPECT_EQ(ExtractRunMarkers(u"ab" + kUnder + u"5", RunKind::Underline, runs), u"ab");
  EXPECT_EQ(runs[0], (FormatRun{2, 3, 5}));
}

// Removing a marker ahead of a 5000-character tail keeps every character of that tail.
TEST_F(RunMarkers, WholeRestOfALongTextIsKept) {
  const std::u16string tail(5000, u'x');
  EXPECT_EQ(ExtractRunMarkers(u"a" + kSub + u"02" + tail, RunKind::Subscript, runs), u"a" + tail);
}

TEST_F(RunMarkers, MarkerWithoutHexLengthStaysAndTheScanEnds) {
  for (const std::u16string& text :
       {u"a" + kSup + u"zz", u"a" + kSup, u"a" + kSup + u"g1", kSup + kSup + u"q"}) {
    // A marker not followed by a hex digit stays in the text unchanged, and the table gets no
    // entry.
    EXPECT_EQ(ExtractRunMarkers(text, RunKind::Superscript, runs), text);
    EXPECT_TRUE(runs[0].isFree());
  }
}

TEST_F(RunMarkers, InvalidMarkerDoesNotHideAValidOneBehindIt) {
  EXPECT_EQ(ExtractRunMarkers(kSup + u"zz" + kSup + u"01y", RunKind::Superscript, runs),
            kSup + u"zzy");
  // The invalid marker's 4 remaining characters stay in front, so the valid run is recorded at 5.
  EXPECT_EQ(runs[0], (FormatRun{0, 5, 1}));
}

TEST_F(RunMarkers, KindsFillTheTableInOrder) {
  EXPECT_EQ(extractAll(kSub + u"01a" + kSup + u"01b" + kSup + u"01c"), u"abc");
  EXPECT_EQ(runs[0], (FormatRun{0, 2, 1}));
  EXPECT_EQ(runs[1], (FormatRun{0, 3, 1}));
  // The superscripts land at 2 and 3 once the leading subscript marker is removed, and the
  // subscript takes the third entry.
  EXPECT_EQ(runs[2], (FormatRun{1, 1, 1}));
  EXPECT_TRUE(runs[3].isFree());
}

TEST_F(RunMarkers, MarkersBeyondTheTableAreRemovedButNotRecorded) {
  std::u16string text;
  for (int i = 0; i < 40; ++i) text += kUnder + u"01x";
  EXPECT_EQ(ExtractRunMarkers(text, RunKind::Underline, runs), std::u16string(40, u'x'));
  // The last entry holds the 33rd marker; the remaining 7 are still removed from the text but have
  // no entry.
  EXPECT_EQ(runs.back(), (FormatRun{2, 33, 1}));
}

TEST_F(RunMarkers, ClearFreesEveryEntry) {
  ExtractRunMarkers(kSup + u"01x", RunKind::Superscript, runs);
  ClearRunTable(runs);
  // A free entry holds -1 in all three fields.
  for (const FormatRun& run : runs) EXPECT_EQ(run, (FormatRun{-1, -1, -1}));
}

}  // namespace
}  // namespace gw::cad2excel
