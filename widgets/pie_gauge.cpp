/*
 * Keeps a progress value clamped to a min..max range and paints it as a disc with a red sector and
 * the percentage. setProgress and setRange keep progress within the range, PercentDone turns it
 * into whole percent, and render draws the picture that paintEvent copies onto the widget.
 */
#include "widgets/pie_gauge.h"

#include <algorithm>

#include <QPainter>

namespace gw::widgets {

namespace {

const QColor kBackground(230, 230, 230);
const QColor kDisc(137, 217, 243);

}  // namespace

TPieGauge::TPieGauge(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  QFont textFont(QStringLiteral("宋体"));
  textFont.setPixelSize(20);
  setFont(textFont);
}

int TPieGauge::PercentDone() const {
  if (max_ <= min_) return 0;
  // The 64-bit product cannot overflow. With min 0, max 200 and progress 50 this gives 5000 / 200
  // = 25.
  return static_cast<int>(static_cast<long long>(progress_ - min_) * 100 / (max_ - min_));
}

void TPieGauge::setProgress(int value) {
  const int before = PercentDone();
  // Using the larger of min and max as the upper bound keeps the clamp's lower bound no greater
  // than its upper bound.
  progress_ = std::clamp(value, min_, std::max(min_, max_));
  // Only a change of the whole percentage repaints, so a small step of a long range draws nothing.
  if (PercentDone() != before) repaint();
}

void TPieGauge::setRange(int minValue, int maxValue) {
  min_ = minValue;
  max_ = std::max(minValue, maxValue);
  progress_ = std::clamp(progress_, min_, max_);
  update();
}

QImage TPieGauge::render() const {
  QImage image(size(), QImage::Format_RGB32);
  image.fill(kBackground);
  QPainter painter(&image);
  // One pixel less than the size keeps the outline's right and bottom edges inside the image.
  const QRect area(0, 0, width() - 1, height() - 1);
  painter.setPen(Qt::red);
  painter.setBrush(kDisc);
  painter.drawEllipse(area);
  const int percent = PercentDone();
  if (percent > 0) {
    painter.setBrush(Qt::red);
    // From twelve o'clock, clockwise.
    painter.drawPie(area, 90 * 16, -percent * 360 * 16 / 100);
  }
  // White combined by difference inverts whatever lies beneath the letters.
  painter.setCompositionMode(QPainter::CompositionMode_Difference);
  painter.setPen(Qt::white);
  painter.setFont(font());
  painter.drawText(QRect(0, 0, width(), height()), Qt::AlignCenter,
                   QString::number(percent) + QLatin1Char('%'));
  return image;
}

void TPieGauge::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.drawImage(0, 0, render());
}

}  // namespace gw::widgets
