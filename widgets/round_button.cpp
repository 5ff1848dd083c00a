#include "widgets/round_button.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>

namespace gw::widgets {

TDdhRoundBtn::TDdhRoundBtn(QWidget* parent) : QPushButton(parent) {
  setGeometry(x(), y(), 100, 50);
  setFocusPolicy(Qt::StrongFocus);
  // Every move over the face reaches the button, pressed or not.
  setMouseTracking(true);
  setAttribute(Qt::WA_NoSystemBackground);
  connect(qApp, &QApplication::focusChanged, this, [this] { updateActive(); });
}

void TDdhRoundBtn::setColor(FrameworkColor color) {
  color_ = color;
  update();
  if (onColorChanged) onColorChanged(color_);
}

void TDdhRoundBtn::setFontColor(const QColor& color) {
  fontColor_ = color;
  update();
}

void TDdhRoundBtn::updateActive() {
  bool active = hasFocus();
  if (!active && isDefault()) {
    QWidget* focus = QApplication::focusWidget();
    active = focus == nullptr || qobject_cast<QPushButton*>(focus) == nullptr ||
             focus->window() != window();
  }
  if (active != active_) {
    active_ = active;
    update();
  }
}

void TDdhRoundBtn::applyRegion() {
  setMask(QRegion(0, 0, width(), height(), QRegion::Ellipse));
}

void TDdhRoundBtn::showEvent(QShowEvent* event) {
  QPushButton::showEvent(event);
  applyRegion();
}

void TDdhRoundBtn::resizeEvent(QResizeEvent* event) {
  QPushButton::resizeEvent(event);
  // Before the window exists there is no region to replace.
  if (testAttribute(Qt::WA_WState_Created)) applyRegion();
}

void TDdhRoundBtn::changeEvent(QEvent* event) {
  QPushButton::changeEvent(event);
  if (event->type() == QEvent::FontChange || event->type() == QEvent::EnabledChange) update();
}

void TDdhRoundBtn::mouseMoveEvent(QMouseEvent* event) {
  QPushButton::mouseMoveEvent(event);
  // The face flashes in the complement of its colour and comes back.
  setColor(~color_);
  QCoreApplication::processEvents();
  setColor(~color_);
  QCoreApplication::processEvents();
}

void TDdhRoundBtn::mouseDoubleClickEvent(QMouseEvent* event) {
  // A fast second click is a second press, so a double click gives two clicks.
  mousePressEvent(event);
}

bool TDdhRoundBtn::hitButton(const QPoint& pos) const {
  return QRegion(0, 0, width(), height(), QRegion::Ellipse).contains(pos);
}

OwnerDrawRequest TDdhRoundBtn::currentRequest() const {
  OwnerDrawRequest request;
  request.clientRect = WinRect{0, 0, width(), height()};
  request.selected = isDown();
  request.focused = hasFocus();
  return request;
}

void TDdhRoundBtn::drawFace(QPainter& painter, const OwnerDrawRequest& request) const {
  RoundFace face;
  face.color = color_;
  face.isDefault = isDefault();
  face.active = active_;
  face.caption = text();
  face.font = font();
  face.fontColor = fontColor_;
  face.enabled = isEnabled();
  drawRoundFace(painter, request, face);
}

void TDdhRoundBtn::paintEvent(QPaintEvent* /*event*/) {
  // Drawn off-screen first: the focus rectangle inverts what lies beneath it.
  QImage image(size(), QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    drawFace(painter, currentRequest());
  }
  QPainter painter(this);
  painter.drawImage(0, 0, image);
}

}  // namespace gw::widgets
