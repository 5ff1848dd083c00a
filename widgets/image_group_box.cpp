/*
 * Paints a group box that has an etched frame and a caption, then covers its inside with tiles of
 * the bitmap from tileCells and writes the caption over them. setBitMap decides whether the box
 * has a bitmap object, and paintEvent takes one of three paths: no bitmap object, an empty one, or
 * tiles.
 */
#include "widgets/image_group_box.h"

#include <QPaintEvent>
#include <QPainter>

#include "widgets/group_box_tiles.h"

namespace gw::widgets {

namespace {

constexpr int kCaptionLeft = 8;

}  // namespace

TGroupBoxImg::TGroupBoxImg(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {
  // The bitmap object exists from the start, empty until one is assigned.
  bitmap_.emplace();
}

void TGroupBoxImg::setBitMap(const QImage& value) {
  // A null image or one with zero area drops the bitmap object altogether.
  if (!value.isNull() && value.width() * value.height() != 0) {
    bitmap_ = value.copy();
  } else {
    bitmap_.reset();
  }
  repaint();
}

void TGroupBoxImg::paintOrdinary(QPainter& painter) {
  // An etched frame from half the caption's height down, the caption at (8, 0) on the box's
  // colour.
  const QFontMetrics metrics(font());
  // Starting the frame at half the text height runs its top line through the caption's middle.
  const int frameTop = metrics.height() / 2;
  const QColor shadow = palette().color(QPalette::Dark);
  const QColor light = palette().color(QPalette::Light);
  painter.setPen(shadow);
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRect(0, frameTop, width() - 2, height() - frameTop - 2));
  painter.setPen(light);
  painter.drawRect(QRect(1, frameTop + 1, width() - 2, height() - frameTop - 2));
  if (!title().isEmpty()) {
    const QRect caption(kCaptionLeft, 0, metrics.horizontalAdvance(title()), metrics.height());
    // Filling behind the caption wipes out the frame lines that run under the text.
    painter.fillRect(caption, palette().color(backgroundRole()));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(kCaptionLeft, metrics.ascent(), title());
  }
}

void TGroupBoxImg::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.setFont(font());
  paintOrdinary(painter);
  // Without a bitmap object, the exposed area is cleared to the background and the frame and
  // caption are drawn again.
  if (!bitmap_) {
    painter.fillRect(event->rect(), palette().color(backgroundRole()));
    paintOrdinary(painter);
    return;
  }
  const QImage& bitmap = *bitmap_;
  if (bitmap.width() * bitmap.height() <= 0) return;
  for (const WinRect& cell : tileCells(width(), height(), bitmap.width(), bitmap.height()))
    painter.drawImage(cell.pixels(), bitmap);
  // The caption goes on top of the tiles with no fill behind it, so tiles show between the
  // letters.
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(kCaptionLeft, QFontMetrics(font()).ascent(), title());
}

}  // namespace gw::widgets
