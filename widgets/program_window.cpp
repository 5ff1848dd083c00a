#include "widgets/program_window.h"

#include <QWidget>

namespace gw::widgets {

void ProgramWindow::minimize() {
  if (minimized_) return;
  minimized_ = true;
  mainWindow_->setWindowState((mainWindow_->windowState() & ~Qt::WindowActive) |
                              Qt::WindowMinimized);
  if (onMinimize_) onMinimize_();
}

void ProgramWindow::restore() {
  if (!minimized_) return;
  minimized_ = false;
  mainWindow_->setWindowState(mainWindow_->windowState() & ~Qt::WindowMinimized);
  mainWindow_->show();
  if (onRestore_) onRestore_();
}

void ProgramWindow::windowStateChangedByDesktop(bool nowMinimized) {
  if (nowMinimized == minimized_) return;
  minimized_ = nowMinimized;
  if (nowMinimized) {
    if (onMinimize_) onMinimize_();
  } else if (onRestore_) {
    onRestore_();
  }
}

}  // namespace gw::widgets
