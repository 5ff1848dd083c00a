// Where the tiles of an image group box go.
#pragma once

#include <vector>

#include "widgets/win_rect.h"

namespace gw::widgets {

// The cells, row by row, that cover a box of width × height with a bitmapWidth × bitmapHeight
// tile starting at (3, 8); the last row and column are cut at the frame and the bitmap is
// squeezed into them. Nothing when the bitmap is empty.
std::vector<WinRect> tileCells(int width, int height, int bitmapWidth, int bitmapHeight);

}  // namespace gw::widgets
