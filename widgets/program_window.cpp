#include "widgets/program_window.h"

#include <utility>

#include <QRect>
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
  if (restorePlace_)
    mainWindow_->setGeometry(
        QRect(*std::exchange(restorePlace_, std::nullopt), mainWindow_->size()));
  if (beforeRestore_) beforeRestore_();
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
