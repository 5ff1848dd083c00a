// The program as a whole, as the desktop sees it through its main window: minimizing and
// restoring it, with the hooks that run after each (the tray icon takes them over).
#pragma once

#include <functional>
#include <optional>

#include <QPoint>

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

  // Where the main window's inside reappears on the next restore, given while the program is
  // minimized. The desktop may still report, after the window went away, where earlier moves had
  // taken it; the place given here wins over those reports.
  void setRestorePlace(QPoint insideTopLeft) { restorePlace_ = insideTopLeft; }

  // The main window reports a minimize or restore that the desktop did on its own (the title bar's
  // minimize button, the window list), so the hooks run for those too.
  void windowStateChangedByDesktop(bool nowMinimized);

  // Runs first in a restore, while the main window is still hidden: the desktop shows a window
  // again where it last saw it, which the window itself may have to correct.
  void setBeforeRestore(std::function<void()> hook) { beforeRestore_ = std::move(hook); }

  // Replaces whatever hook was set before.
  void setOnMinimize(std::function<void()> hook) { onMinimize_ = std::move(hook); }
  void setOnRestore(std::function<void()> hook) { onRestore_ = std::move(hook); }

 private:
  QWidget* mainWindow_;
  bool minimized_ = false;
  std::optional<QPoint> restorePlace_;
  std::function<void()> beforeRestore_;
  std::function<void()> onMinimize_;
  std::function<void()> onRestore_;
};

}  // namespace gw::widgets
