#include "widgets/round_face.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include <QFontMetrics>
#include <QPainter>

namespace gw::widgets {

namespace {

// The pixels of the one-pixel outline of the ellipse inscribed in `r`, touching the columns
// r.left and r.right − 1 and the rows r.top and r.bottom − 1, as the desktop's ellipse call
// draws it.
std::vector<QPoint> ellipsePixels(const WinRect& r) {
  std::vector<QPoint> pixels;
  const int w = r.right - 1 - r.left;
  const int h = r.bottom - 1 - r.top;
  if (w < 0 || h < 0) return pixels;
  const double cx = r.left + w / 2.0;
  const double cy = r.top + h / 2.0;
  const double a = std::max(w / 2.0, 0.5);
  const double b = std::max(h / 2.0, 0.5);
  // Column by column and row by row, so that the steep and the flat parts are both closed.
  for (int x = r.left; x <= r.left + w; ++x) {
    const double t = (x - cx) / a;
    const double dy = b * std::sqrt(std::max(0.0, 1.0 - t * t));
    pixels.emplace_back(x, static_cast<int>(std::lround(cy - dy)));
    pixels.emplace_back(x, static_cast<int>(std::lround(cy + dy)));
  }
  for (int y = r.top; y <= r.top + h; ++y) {
    const double t = (y - cy) / b;
    const double dx = a * std::sqrt(std::max(0.0, 1.0 - t * t));
    pixels.emplace_back(static_cast<int>(std::lround(cx - dx)), y);
    pixels.emplace_back(static_cast<int>(std::lround(cx + dx)), y);
  }
  return pixels;
}

// The direction from the centre of `r` towards (x, y), counter-clockwise from three o'clock, in
// [0, 2π).
double direction(const WinRect& r, double x, double y) {
  const double cx = r.left + (r.right - 1 - r.left) / 2.0;
  const double cy = r.top + (r.bottom - 1 - r.top) / 2.0;
  double angle = std::atan2(cy - y, x - cx);  // rows grow downwards
  if (angle < 0) angle += 2 * std::numbers::pi;
  return angle;
}

void plot(QPainter& painter, const std::vector<QPoint>& pixels, FrameworkColor color) {
  painter.setPen(QPen(toQColor(color), 1));
  for (QPoint p : pixels) painter.drawPoint(p);
}

void drawEllipse(QPainter& painter, const WinRect& r, FrameworkColor color) {
  plot(painter, ellipsePixels(r), color);
}

// The part of the ellipse in `r` from the direction of (x1, y1) counter-clockwise to that of
// (x2, y2).
void drawArc(QPainter& painter, const WinRect& r, int x1, int y1, int x2, int y2,
             FrameworkColor color) {
  const double start = direction(r, x1, y1);
  double sweep = direction(r, x2, y2) - start;
  if (sweep <= 0) sweep += 2 * std::numbers::pi;
  std::vector<QPoint> arc;
  for (QPoint p : ellipsePixels(r)) {
    double from = direction(r, p.x(), p.y()) - start;
    if (from < 0) from += 2 * std::numbers::pi;
    if (from <= sweep) arc.push_back(p);
  }
  plot(painter, arc, color);
}

}  // namespace

void drawFocusRect(QPainter& painter, const WinRect& r) {
  if (r.right <= r.left || r.bottom <= r.top) return;
  painter.save();
  painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  painter.setPen(QPen(Qt::white, 1));
  auto dot = [&](int x, int y) {
    if (((x + y) & 1) == 0) painter.drawPoint(x, y);
  };
  for (int x = r.left; x < r.right; ++x) {
    dot(x, r.top);
    if (r.bottom - 1 != r.top) dot(x, r.bottom - 1);
  }
  for (int y = r.top + 1; y < r.bottom - 1; ++y) {
    dot(r.left, y);
    if (r.right - 1 != r.left) dot(r.right - 1, y);
  }
  painter.restore();
}

void drawRoundFace(QPainter& painter, const OwnerDrawRequest& request, const RoundFace& face) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  const int width = request.clientRect.width();
  const int height = request.clientRect.height();
  const bool down = request.selected;
  const bool focused = request.focused;
  const bool focusOnly = request.focusOnly;

  WinRect r{0, 0, width - 1, height - 1};
  if (!focusOnly) painter.fillRect(r.pixels(), toQColor(face.color));

  if (face.isDefault || focused) {
    if (!focusOnly) drawEllipse(painter, r, clWindowFrame);
    r.shrink(1);
  }
  if (down) {
    if (!focusOnly) drawEllipse(painter, r, clBtnShadow);
  } else if (!focusOnly) {
    // Lower right half dark, upper left half white, and an inner shadow on the lower right.
    drawArc(painter, r, r.left, r.bottom, r.right, r.top, clWindowFrame);
    drawArc(painter, r, r.right, r.top, r.left, r.bottom, rgbColor(255, 255, 255));
    r.shrink(1);
    drawArc(painter, r, r.left, r.bottom, r.right, r.top, clBtnShadow);
  }

  WinRect text = r;
  text.inflate(-(width / 5), -(height / 5));
  if (down) {
    text.left += 2;
    text.top += 2;
  }
  if (!focusOnly) {
    // Centred like a single-line text call: whole pixels, the remainder going right and down.
    painter.setFont(face.font);
    painter.setPen(face.fontColor);
    QFontMetrics metrics(face.font);
    const int textWidth = metrics.horizontalAdvance(face.caption);
    const int x = text.left + (text.width() - textWidth) / 2;
    const int y = text.top + (text.height() - metrics.height()) / 2;
    painter.setClipRect(text.pixels());
    if (face.enabled) {
      painter.drawText(x, y + metrics.ascent(), face.caption);
    } else {
      // As the desktop draws a disabled caption: a white copy one pixel down and right, then
      // the caption in the shadow colour.
      painter.setPen(Qt::white);
      painter.drawText(x + 1, y + 1 + metrics.ascent(), face.caption);
      painter.setPen(toQColor(clBtnShadow));
      painter.drawText(x, y + metrics.ascent(), face.caption);
    }
    painter.setClipping(false);
  }
  if (face.active || focused || focusOnly) drawFocusRect(painter, text);
  painter.restore();
}

}  // namespace gw::widgets
