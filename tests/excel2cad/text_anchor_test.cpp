/*
 * Tests TextAnchor, which turns a cell's alignment, wrap flag and rectangle, a version string and
 * a font ratio into an MText position. The result also carries an attachment point, a box width
 * and a text height. The suite covers version strings that contain "14" and those that do not, a
 * font ratio below one, text that does not wrap, and a cell narrower than its insets. Every case
 * shares layout() and kRect, so each expected number follows from those two values.
 */
#include "excel2cad/text_anchor.h"

#include <gtest/gtest.h>

namespace gw::excel2cad {
namespace {

// Base text height 10 and width factor 1.5, so m = 15: side inset 3.75, top/bottom inset 7.5,
// box width 60 − 12 = 48.
TTableLayout layout() {
  TTableLayout l;
  l.BaseTextHeight = 10.0;
  l.WidthFactor = 1.5;
  return l;
}
// The expectations read this as left 0, top 100, right 60, bottom 40. Top y 92.5 is 100 − 7.5,
// bottom y 47.5 is 40 + 7.5, and centre y 70 is their midpoint. Right x 56.25 is 60 − 3.75.
constexpr TCellRect kRect{0.0, 100.0, 60.0, 40.0};

// A wrapping text: it is placed in the cell's box.
TExcelCellItem aligned(std::int32_t horizontal, std::int32_t vertical) {
  TExcelCellItem cell;
  cell.HorizontalAlignment = horizontal;
  cell.VerticalAlignment = vertical;
  cell.WrapText = true;
  return cell;
}

// One alignment pair with its expected insertion point and attachment point.
struct AnchorCase {
  std::int32_t horizontal;
  std::int32_t vertical;
  double x;
  double y;
  std::int32_t attachment;
};

TEST(TextAnchorTest, PlacesByAlignmentWithAVersion14) {
  // Attachment points run 1 to 9, left to right and then top to bottom: top-left is 1, top-right
  // 3, bottom-right 9.
  const AnchorCase cases[] = {
      {xlLeft, xlTop, 3.75, 92.5, 1},      {xlCenter, xlTop, 30.0, 92.5, 2},
      {xlRight, xlTop, 56.25, 92.5, 3},    {xlLeft, xlCenter, 3.75, 70.0, 4},
      {xlCenter, xlCenter, 30.0, 70.0, 5}, {xlRight, xlCenter, 56.25, 70.0, 6},
      {xlLeft, xlBottom, 3.75, 47.5, 7},   {xlCenter, xlBottom, 30.0, 47.5, 8},
      {xlRight, xlBottom, 56.25, 47.5, 9},
  };
  for (const AnchorCase& c : cases) {
    // With a ratio of 1.0 the height is the base height times the width factor, 10 × 1.5 = 15.
    TTextAnchor a = TextAnchor(layout(), aligned(c.horizontal, c.vertical), kRect, "R14.0", 1.0);
    EXPECT_DOUBLE_EQ(a.x, c.x) << c.horizontal << "/" << c.vertical;
    EXPECT_DOUBLE_EQ(a.y, c.y) << c.horizontal << "/" << c.vertical;
    EXPECT_EQ(a.AttachmentPoint, c.attachment) << c.horizontal << "/" << c.vertical;
    EXPECT_DOUBLE_EQ(a.BoxWidth, 48.0);
    EXPECT_DOUBLE_EQ(a.Height, 15.0);
  }
}

TEST(TextAnchorTest, WithoutVersion14EveryTextStartsAtTheLeftInsetButKeepsItsAttachment) {
  // None of these contains "14", so x stays at the left inset 3.75 even for right and centre text.
  // y and the attachment point still follow the alignment.
  for (const char* version : {"17.2s (LMS Tech)", "", "1.4", "R13"}) {
    TTextAnchor right = TextAnchor(layout(), aligned(xlRight, xlBottom), kRect, version, 1.0);
    EXPECT_DOUBLE_EQ(right.x, 3.75) << version;
    EXPECT_DOUBLE_EQ(right.y, 47.5) << version;
    EXPECT_EQ(right.AttachmentPoint, 9) << version;
    TTextAnchor centre = TextAnchor(layout(), aligned(xlCenter, xlTop), kRect, version, 1.0);
    EXPECT_DOUBLE_EQ(centre.x, 3.75) << version;
    EXPECT_EQ(centre.AttachmentPoint, 2) << version;
  }
  // "14" anywhere in the version string counts
  EXPECT_DOUBLE_EQ(TextAnchor(layout(), aligned(xlRight, xlBottom), kRect, "2014", 1.0).x, 56.25);
}

TEST(TextAnchorTest, HeightFollowsTheFontRatioWhileInsetsKeepTheBaseHeight) {
  // The ratio scales only the height, 15 × 0.5 = 7.5; the insets and the box width still come from
  // the unscaled 15.
  TTextAnchor half = TextAnchor(layout(), aligned(xlLeft, xlTop), kRect, "14", 0.5);
  EXPECT_DOUBLE_EQ(half.Height, 7.5);
  EXPECT_DOUBLE_EQ(half.x, 3.75);
  EXPECT_DOUBLE_EQ(half.y, 92.5);
  EXPECT_DOUBLE_EQ(half.BoxWidth, 48.0);
}

TEST(TextAnchorTest, TextThatDoesNotWrapStandsAtItsSideOnOneLineInEveryVersion) {
  const AnchorCase cases[] = {
      {xlLeft, xlTop, 3.75, 92.5, 1},
      {xlCenter, xlCenter, 30.0, 70.0, 5},
      {xlRight, xlBottom, 56.25, 47.5, 9},
  };
  for (const char* version : {"R14.0", "17.2s (LMS Tech)"}) {
    for (const AnchorCase& c : cases) {
      TExcelCellItem cell = aligned(c.horizontal, c.vertical);
      // Without wrap, the one-line result has box width 0. It takes the same x and y as wrapped
      // text under a "14" version, for both version strings.
      cell.WrapText = false;
      TTextAnchor a = TextAnchor(layout(), cell, kRect, version, 1.0);
      EXPECT_TRUE(a.OneLine);
      EXPECT_DOUBLE_EQ(a.BoxWidth, 0.0) << version;
      EXPECT_DOUBLE_EQ(a.x, c.x) << version << " " << c.horizontal;
      EXPECT_DOUBLE_EQ(a.y, c.y) << version << " " << c.vertical;
      EXPECT_EQ(a.AttachmentPoint, c.attachment) << version;
    }
  }
}

TEST(TextAnchorTest, NarrowCellPassesANegativeBoxWidthOn) {
  // A width of 10 minus the 12 taken off gives −2, which TextAnchor returns unclamped.
  TTextAnchor a =
      TextAnchor(layout(), aligned(xlLeft, xlTop), TCellRect{0.0, 100.0, 10.0, 40.0}, "14", 1.0);
  EXPECT_DOUBLE_EQ(a.BoxWidth, -2.0);
}

}  // namespace
}  // namespace gw::excel2cad
