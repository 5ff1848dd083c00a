/*
 * Works out where the tiles of an image group box go, cutting the last row and column at the
 * frame.
 */
#include "widgets/group_box_tiles.h"

#include <algorithm>

namespace gw::widgets {

namespace {

// Ceiling division: a length of 25 with a tile of 10 needs 3 tiles.
int countCovering(int length, int tile) {
  return length / tile + (length % tile != 0 ? 1 : 0);
}

}  // namespace

std::vector<WinRect> tileCells(int width, int height, int bitmapWidth, int bitmapHeight) {
  std::vector<WinRect> cells;
  if (bitmapWidth <= 0 || bitmapHeight <= 0) return cells;
  // The tiles fill from (3, 8) to (width − 3, height − 3). For width 50 and tile width 20 that is
  // 44 / 20, so 3 columns, and the third is cut from 63 to 47.
  const int rows = countCovering(height - 11, bitmapHeight);
  const int cols = countCovering(width - 6, bitmapWidth);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      cells.push_back({3 + c * bitmapWidth, 8 + r * bitmapHeight,
                       std::min(3 + (c + 1) * bitmapWidth, width - 3),
                       std::min(8 + (r + 1) * bitmapHeight, height - 3)});
    }
  }
  return cells;
}

}  // namespace gw::widgets
