#include "widgets/qt_slide_host.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace gw::widgets {

QtSlideHost::QtSlideHost(QWidget* owner, ProgramWindow& program)
    : owner_(owner), program_(program) {
  clock_.start();
}

QSize QtSlideHost::screenSize() const {
  QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->size() : QSize();
}

QPoint QtSlideHost::ownerPosition() const {
  return owner_->pos();
}

void QtSlideHost::setOwnerLeft(int left) {
  owner_->move(left, owner_->y());
}

void QtSlideHost::setOwnerTop(int top) {
  owner_->move(owner_->x(), top);
}

void QtSlideHost::paintOwnerNow() {
  owner_->repaint();
}

void QtSlideHost::minimizeProgram() {
  program_.minimize();
}

void QtSlideHost::processMessages() {
  QCoreApplication::processEvents();
}

double QtSlideHost::nowMilliseconds() const {
  return static_cast<double>(clock_.nsecsElapsed()) / 1e6;
}

}  // namespace gw::widgets
