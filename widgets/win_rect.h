// A rectangle as the platform's drawing calls take it: right and bottom lie just outside.
#pragma once

#include <QRect>

namespace gw::widgets {

struct WinRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  int width() const { return right - left; }
  int height() const { return bottom - top; }
  // Moves every edge `d` pixels inwards.
  void shrink(int d) { inflate(-d, -d); }
  void inflate(int dx, int dy);
  // The pixels the rectangle covers (right and bottom excluded).
  QRect pixels() const { return QRect(left, top, right - left, bottom - top); }

  bool operator==(const WinRect&) const = default;
};

}  // namespace gw::widgets
