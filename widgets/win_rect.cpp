/*
 * Grows or shrinks a rectangle, moving opposite edges equally.
 */
#include "widgets/win_rect.h"

namespace gw::widgets {

void WinRect::inflate(int dx, int dy) {
  left -= dx;
  right += dx;
  top -= dy;
  bottom += dy;
}

}  // namespace gw::widgets
