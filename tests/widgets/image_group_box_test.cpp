/*
 * Tests for a group box that tiles a bitmap inside its frame. tileCells gives the cell rectangles
 * as plain geometry, and TGroupBoxImg paints them. The painting tests grab the widget at 216 × 99,
 * the size of the second tiling case, so the pixel checks can be traced cell by cell.
 */
#include "widgets/image_group_box.h"

#include <gtest/gtest.h>

#include "widgets/group_box_tiles.h"

namespace gw::widgets {
namespace {

TEST(GroupBoxTiles, CoverTheBoxWithASqueezedLastRowAndColumn) {
  struct Case {
    int width, height;
    std::size_t rows, cols;
    WinRect first, lastOfFirstRow, last;
  };
  // The inside runs from x = 3 to width − 3 and from y = 8 to height − 3, in 47 × 42 steps. For
  // 216 × 99 the columns start at 3, 50, 97, 144 and 191, and the last one ends at 213 after only
  // 22 pixels; the rows start at 8, 50 and 92, and the last one ends at 96.
  const Case cases[] = {
      {450, 188, 5, 10, {3, 8, 50, 50}, {426, 8, 447, 50}, {426, 176, 447, 185}},
      {216, 99, 3, 5, {3, 8, 50, 50}, {191, 8, 213, 50}, {191, 92, 213, 96}},
      // exactly covered: no squeezed cell
      {47 * 2 + 6, 42 + 11, 1, 2, {3, 8, 50, 50}, {50, 8, 97, 50}, {50, 8, 97, 50}},
  };
  for (const Case& c : cases) {
    const auto cells = tileCells(c.width, c.height, 47, 42);
    ASSERT_EQ(cells.size(), c.rows * c.cols) << c.width << "x" << c.height;
    EXPECT_EQ(cells.front(), c.first);
    EXPECT_EQ(cells[c.cols - 1], c.lastOfFirstRow);
    EXPECT_EQ(cells.back(), c.last);
  }
}

// A bitmap with zero width or height produces no cells, so nothing is tiled.
TEST(GroupBoxTiles, AnEmptyBitmapGivesNoCells) {
  EXPECT_TRUE(tileCells(450, 188, 0, 42).empty());
  EXPECT_TRUE(tileCells(450, 188, 47, 0).empty());
}

QImage solid(QSize size, QColor colour) {
  QImage image(size, QImage::Format_RGB888);
  image.fill(colour);
  return image;
}

// Converted to RGB32 so that pixel comparisons and whole-image equality are made in one format.
QImage grab(TGroupBoxImg& box) {
  box.resize(216, 99);
  return box.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Setting an empty image clears the bitmap to no value, while a fresh box has one; both must paint
// the same pixels.
TEST(ImageGroupBox, AnEmptyBitmapPaintsLikeAnOrdinaryBox) {
  TGroupBoxImg fresh("字体设置");
  TGroupBoxImg cleared("字体设置");
  cleared.setBitMap(QImage());
  EXPECT_FALSE(cleared.BitMap().has_value());
  EXPECT_TRUE(fresh.BitMap().has_value());
  EXPECT_EQ(grab(fresh), grab(cleared));
}

// The tiles reach x = 212 and y = 95, inside the squeezed last cell at 191–213 × 92–96. They stop
// one pixel past that and one pixel before x = 3 and y = 8.
TEST(ImageGroupBox, TilesFillTheInsideUpToTheFrame) {
  const QColor green(0, 200, 0);
  TGroupBoxImg box("");
  box.setBitMap(solid(QSize(47, 42), green));
  const QImage image = grab(box);
  EXPECT_EQ(image.pixelColor(3, 8), green);
  EXPECT_EQ(image.pixelColor(100, 50), green);
  EXPECT_EQ(image.pixelColor(212, 95), green);  // inside the squeezed last cell
  EXPECT_NE(image.pixelColor(213, 95), green);  // the frame's three pixels stay
  EXPECT_NE(image.pixelColor(100, 96), green);
  EXPECT_NE(image.pixelColor(2, 50), green);
  EXPECT_NE(image.pixelColor(100, 7), green);
}

// If the tiles were painted after the caption, they would cover it. Rows 8–11 must therefore
// contain both green tile pixels and reddish letter pixels; the red test is loose so that
// antialiased edges count too.
TEST(ImageGroupBox, TheCaptionIsDrawnAgainOverTheTiles) {
  const QColor green(0, 200, 0);
  TGroupBoxImg box("字体设置字体设置");
  QFont font = box.font();
  font.setPixelSize(12);
  box.setFont(font);
  QPalette palette = box.palette();
  palette.setColor(QPalette::WindowText, Qt::red);
  box.setPalette(palette);
  box.setBitMap(solid(QSize(47, 42), green));
  const QImage image = grab(box);
  // Below y = 8 the tiles show between the letters, and the letters show on them.
  int tile = 0;
  int letter = 0;
  for (int y = 8; y < 12; ++y)
    for (int x = 10; x < 60; ++x) {
      QColor c = image.pixelColor(x, y);
      tile += c == green ? 1 : 0;
      letter += (c.red() > 150 && c.green() < 150) ? 1 : 0;
    }
  EXPECT_GT(tile, 0);
  EXPECT_GT(letter, 0);
}

}  // namespace
}  // namespace gw::widgets
