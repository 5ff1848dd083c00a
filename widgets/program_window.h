// The program as a whole, as the desktop sees it through its main window: minimizing and
// restoring it, with the hooks that run after each (the tray icon takes them over).
#pragma once

#include <functional>

class QWidget;

namespace gw::widgets {

class ProgramWindow {
 public:
  explicit ProgramWindow(QWidget* mainWindow) : mainWindow_(mainWindow) {}

  QWidget* mainWindow() const { return mainWindow_; }

  // Minimizes the program and then runs the minimize hook; nothing at all when it is already
  // minimized.
  void minimize();
  // Restores a minimized program (its main window shows again in its normal state) and then runs
  // the restore hook; nothing when it is not minimized.
  void restore();
  bool isMinimized() const { return minimized_; }

  // The main window reports a minimize or restore that the desktop did on its own (the title bar's
  // minimize button, the window list), so the hooks run for those too.
  void windowStateChangedByDesktop(bool nowMinimized);

  // Replaces whatever hook was set before.
  void setOnMinimize(std::function<void()> hook) { onMinimize_ = std::move(hook); }
  void setOnRestore(std::function<void()> hook) { onRestore_ = std::move(hook); }

 private:
  QWidget* mainWindow_;
  bool minimized_ = false;
  std::function<void()> onMinimize_;
  std::function<void()> onRestore_;
};

}  // namespace gw::widgets
