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
    return;
  }
  // Brought back from the window list or the task bar: at the place it was given, not where a
  // slide left it before it went.
  if (restorePlace_)
    mainWindow_->setGeometry(
        QRect(*std::exchange(restorePlace_, std::nullopt), mainWindow_->size()));
  if (onRestore_) onRestore_();
}

}  // namespace gw::widgets
