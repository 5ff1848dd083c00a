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
  if (!program_.isMinimized()) insideOffset_ = owner_->geometry().topLeft() - owner_->pos();
  return owner_->pos();
}

void QtSlideHost::setOwnerLeft(int left) {
  place(QPoint(left, placedAt().y()));
}

void QtSlideHost::setOwnerTop(int top) {
  place(QPoint(placedAt().x(), top));
}

QPoint QtSlideHost::placedAt() const {
  if (program_.isMinimized() && placedWhileMinimized_) return *placedWhileMinimized_;
  return owner_->pos();
}

void QtSlideHost::place(QPoint topLeft) {
  if (!program_.isMinimized()) insideOffset_ = owner_->geometry().topLeft() - owner_->pos();
  // Minimized but still shown (no tray to hide in), the window is not moved: a move shows it
  // again on some desktops. Hidden in the tray it moves as it did.
  const bool shownMinimized = program_.isMinimized() && owner_->isVisible();
  if (shownMinimized) {
    placedWhileMinimized_ = topLeft;
  } else {
    placedWhileMinimized_.reset();
    owner_->move(topLeft);
  }
  // Minimized, the place the window reappears at is kept for its inside, with the frame it had
  // on the desktop (the window may be out of the desktop's frame now, and what Qt knows of the
  // frame with it).
  if (program_.isMinimized()) program_.setRestorePlace(topLeft + insideOffset_);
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
