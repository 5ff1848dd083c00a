/*
 * Paints the program's icons and background tiles at run time with QPainter, so no image files are
 * needed. toolbarPictures returns seven 16-pixel icons in a fixed order; the three conversion
 * pictures are built from drawSheet, drawDrawing and drawArrow, with the source in the top-left
 * 8-pixel square, the target overlapping it in the bottom-right and an arrow in the free top-right
 * corner. programIcon draws one design on a 32-unit grid, scaled to each of three sizes. The two
 * tiles are computed pixel by pixel.
 */
#include "app/pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace gw::app {

namespace {

constexpr int kSide = 16;

// A new QPixmap's pixels are undefined, so it is cleared to transparent before painting.
QPixmap blank(int side) {
  QPixmap pixmap(side, side);
  pixmap.fill(Qt::transparent);
  return pixmap;
}

// A small sheet: a 3 × 3 grid of cells.
void drawSheet(QPainter& p, QRectF r, QColor lines) {
  p.setPen(QPen(lines, 1));
  p.setBrush(Qt::white);
  p.drawRect(r);
  for (int i = 1; i < 3; ++i) {
    // Grid lines fall at the thirds: for r at left 0.5 and 8 wide, x ≈ 3.17 and 5.83.
    const double x = r.left() + r.width() * i / 3.0;
    const double y = r.top() + r.height() * i / 3.0;
    p.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
    p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
  }
}

// A drawing sheet: a frame with a diagonal compass stroke.
void drawDrawing(QPainter& p, QRectF r) {
  p.setPen(QPen(QColor(30, 30, 30), 1));
  p.setBrush(QColor(255, 250, 220));
  p.drawRect(r);
  p.setPen(QPen(QColor(200, 0, 0), 1));
  // The stroke runs from bottom left to top right, inset by one pixel so it stays inside the
  // frame's pen.
  p.drawLine(r.bottomLeft() + QPointF(1, -1), r.topRight() + QPointF(-1, 1));
  // The circle's radius is a quarter of the side: 2 pixels for an 8-pixel sheet.
  p.drawEllipse(r.center(), r.width() / 4, r.height() / 4);
}

void drawArrow(QPainter& p, QPointF from, QPointF to, QColor color) {
  p.setPen(QPen(color, 1.6));
  p.drawLine(from, to);
  QPointF d = to - from;
  // The floor of 1 keeps the division defined when `from` equals `to`.
  const double length = std::max(1.0, std::hypot(d.x(), d.y()));
  d /= length;
  const QPointF n(-d.y(), d.x());
  QPainterPath head;
  head.moveTo(to);
  // The head's tip is at `to`, its base 3.5 back along the line and 2.5 to each side: from (9, 2)
  // to (14, 6), the unit direction is about (0.78, 0.62), the base centre about (11.27, 3.81) and
  // its corners about (9.71, 5.76) and (12.83, 1.86).
  head.lineTo(to - d * 3.5 + n * 2.5);
  head.lineTo(to - d * 3.5 - n * 2.5);
  head.closeSubpath();
  p.fillPath(head, color);
}

QPixmap excelToCad() {
  QPixmap pixmap = blank(kSide);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  // With a 1-pixel pen, half-pixel coordinates put the outline on pixel centres, so it stays sharp
  // under antialiasing.
  drawSheet(p, QRectF(0.5, 0.5, 8, 8), QColor(0, 120, 0));
  // The target square, 7.5 to 15.5, overlaps the source, 0.5 to 8.5, by one pixel and is drawn
  // over it.
  drawDrawing(p, QRectF(7.5, 7.5, 8, 8));
  drawArrow(p, QPointF(9, 2), QPointF(14, 6), QColor(0, 0, 200));
  return pixmap;
}

QPixmap cadToExcel() {
  QPixmap pixmap = blank(kSide);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  drawDrawing(p, QRectF(0.5, 0.5, 8, 8));
  drawSheet(p, QRectF(7.5, 7.5, 8, 8), QColor(0, 120, 0));
  drawArrow(p, QPointF(9, 2), QPointF(14, 6), QColor(0, 0, 200));
  return pixmap;
}

QPixmap wordToCad() {
  QPixmap pixmap = blank(kSide);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(20, 60, 160), 1));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(0.5, 0.5, 8, 9));
  // Three text lines at y = 3, 5.2 and 7.4 inside the page.
  for (int i = 0; i < 3; ++i) p.drawLine(QPointF(2, 3 + i * 2.2), QPointF(7, 3 + i * 2.2));
  drawDrawing(p, QRectF(7.5, 7.5, 8, 8));
  drawArrow(p, QPointF(9, 2), QPointF(14, 6), QColor(0, 0, 200));
  return pixmap;
}

QPixmap shrink() {
  QPixmap pixmap = blank(kSide);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(60, 60, 60), 1));
  p.setBrush(QColor(220, 235, 255));
  p.drawRect(QRectF(0.5, 0.5, 9, 7));
  // A dark band across the top of the window shape, over which the red arrow points down to the
  // bottom-right corner.
  p.fillRect(QRectF(0.5, 0.5, 9, 2), QColor(40, 80, 160));
  drawArrow(p, QPointF(5, 6), QPointF(14, 14), QColor(200, 0, 0));
  return pixmap;
}

QPixmap manual() {
  QPixmap pixmap = blank(kSide);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(90, 50, 10), 1));
  p.setBrush(QColor(240, 200, 120));
  p.drawRect(QRectF(2.5, 1.5, 11, 13));
  p.setBrush(QColor(250, 250, 240));
  p.drawRect(QRectF(4.5, 3.5, 7, 9));
  p.setPen(QPen(QColor(120, 120, 120), 1));
  for (int i = 0; i < 3; ++i) p.drawLine(QPointF(6, 5.5 + i * 2.5), QPointF(10, 5.5 + i * 2.5));
  return pixmap;
}

QPixmap about() {
  QPixmap pixmap = blank(kSide);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0, 70, 160), 1));
  p.setBrush(QColor(70, 140, 230));
  p.drawEllipse(QRectF(1, 1, 14, 14));
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawEllipse(QRectF(7, 3.5, 2, 2));
  p.drawRect(QRectF(7, 6.5, 2, 6));
  return pixmap;
}

QPixmap quit() {
  QPixmap pixmap = blank(kSide);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(120, 0, 0), 1));
  p.setBrush(QColor(220, 40, 40));
  p.drawEllipse(QRectF(1, 1, 14, 14));
  p.setPen(QPen(Qt::white, 2));
  p.drawLine(QPointF(5, 5), QPointF(11, 11));
  p.drawLine(QPointF(11, 5), QPointF(5, 11));
  return pixmap;
}

}  // namespace

QList<QIcon> toolbarPictures() {
  return {QIcon(excelToCad()), QIcon(cadToExcel()), QIcon(wordToCad()), QIcon(shrink()),
          QIcon(manual()),     QIcon(about()),      QIcon(quit())};
}

QIcon programIcon() {
  QIcon icon;
  for (int side : {16, 32, 48}) {
    QPixmap pixmap = blank(side);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The design uses a 32-unit grid; scaling by side/32 draws it at 0.5, 1 and 1.5 times for the
    // 16, 32 and 48 pixel images that the QIcon chooses among.
    p.scale(side / 32.0, side / 32.0);
    p.setPen(QPen(QColor(0, 90, 0), 1.5));
    p.setBrush(QColor(255, 255, 255));
    p.drawRoundedRect(QRectF(2, 2, 28, 28), 3, 3);
    p.fillRect(QRectF(3, 3, 26, 6), QColor(60, 160, 60));
    p.setPen(QPen(QColor(0, 90, 0), 1));
    // Three column lines at x = 9, 16 and 23 and two row lines at y = 16 and 23 divide the area
    // below the green header band.
    for (int i = 1; i < 4; ++i) p.drawLine(QPointF(2 + 7 * i, 9), QPointF(2 + 7 * i, 30));
    for (int i = 1; i < 3; ++i) p.drawLine(QPointF(2, 9 + 7 * i), QPointF(30, 9 + 7 * i));
    p.setPen(QPen(QColor(200, 0, 0), 2.5));
    p.drawLine(QPointF(14, 27), QPointF(28, 13));
    icon.addPixmap(pixmap);
  }
  return icon;
}

QImage groupBoxTile() {
  // Pale paper with a faint woven diagonal, light enough for red captions on top.
  QImage tile(47, 42, QImage::Format_RGB888);
  for (int y = 0; y < tile.height(); ++y) {
    for (int x = 0; x < tile.width(); ++x) {
      // Two families of 2-pixel diagonals, every 12 pixels, darken the paper by 10. Adding 48
      // keeps x − y non-negative, as its least value here is −41, so % never sees a negative
      // number. At (0, 0) weave is 10 and shade 0, giving (238, 236, 216).
      const int weave = ((x + y) % 12 < 2 || (x - y + 48) % 12 < 2) ? 10 : 0;
      // A small repeating variation of 0 to 4, applied to red and green only, so the paper looks
      // grained.
      const int shade = (x * 7 + y * 3) % 5;
      tile.setPixelColor(x, y, QColor(248 - weave - shade, 246 - weave - shade, 226 - weave));
    }
  }
  return tile;
}

QImage coolBarTile() {
  QImage tile(32, 33, QImage::Format_RGB888);
  for (int y = 0; y < tile.height(); ++y) {
    // A vertical gradient: at y = 0 the colour is (226, 236, 250), at y = 32 it is (162, 172,
    // 218); every pixel in a row has the same colour.
    const int shade = 236 - y * 2;
    for (int x = 0; x < tile.width(); ++x)
      tile.setPixelColor(x, y, QColor(shade - 10, shade, 250 - y));
  }
  return tile;
}

}  // namespace gw::app
