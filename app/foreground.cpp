#include "app/foreground.h"

#include <QApplication>
#include <QThread>
#include <QWidget>

#include "widgets/program_window.h"

namespace gw::app {

bool ForceForeground(ForegroundShell& shell, QWidget* window) {
  QWidget* front = shell.foregroundWindow();
  if (front == window) return true;
  const ThreadToken frontThread = shell.windowThread(front);
  const ThreadToken ownThread = shell.windowThread(window);
  bool done = false;
  if (frontThread != ownThread) {
    shell.attachThreadInput(frontThread, ownThread, true);
    done = shell.setForegroundWindow(window);
    shell.attachThreadInput(frontThread, ownThread, false);
  } else {
    done = shell.setForegroundWindow(window);
  }
  shell.restoreApplication();
  return done;
}

QWidget* QtForegroundShell::foregroundWindow() const {
  // A minimized program has no window in front, whatever Qt last heard of the activation (the
  // desktop's news of it may still be on its way).
  if (program_.isMinimized()) return nullptr;
  QWidget* active = QApplication::activeWindow();
  return active != nullptr && !active->isMinimized() ? active : nullptr;
}

ThreadToken QtForegroundShell::windowThread(const QWidget* window) const {
  if (window == nullptr) return 0;
  return reinterpret_cast<ThreadToken>(window->thread());
}

bool QtForegroundShell::attachThreadInput(ThreadToken /*from*/, ThreadToken /*to*/,
                                          bool /*attach*/) {
  // The desktop lets a program activate its own windows; there is no queue to join.
  return true;
}

bool QtForegroundShell::setForegroundWindow(QWidget* window) {
  if (window == nullptr) return false;
  window->raise();
  window->activateWindow();
  return true;
}

void QtForegroundShell::restoreApplication() {
  program_.restore();
  QWidget* main = program_.mainWindow();
  if (main != nullptr && main->isVisible()) {
    main->raise();
    main->activateWindow();
  }
}

}  // namespace gw::app
