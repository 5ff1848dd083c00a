// ForceForeground: bring a window of ours to the front and restore the minimized program. The
// desktop's part goes through a small shell so the steps can be followed without a desktop.
#pragma once

#include <cstdint>

class QWidget;

namespace gw::widgets {
class ProgramWindow;
}

namespace gw::app {

using ThreadToken = std::uintptr_t;

class ForegroundShell {
 public:
  virtual ~ForegroundShell() = default;
  virtual QWidget* foregroundWindow() const = 0;
  // The thread whose input queue a window belongs to; 0 for a window of another program.
  virtual ThreadToken windowThread(const QWidget* window) const = 0;
  virtual bool attachThreadInput(ThreadToken from, ThreadToken to, bool attach) = 0;
  virtual bool setForegroundWindow(QWidget* window) = 0;
  virtual void restoreApplication() = 0;
};

// Returns true at once, doing nothing else, when `window` already is in front; otherwise brings
// it forward (joining the foreground thread's input for the call when that thread is another),
// restores the program and returns whether it came to the front.
bool ForceForeground(ForegroundShell& shell, QWidget* window);

// On a Qt desktop: the active window is in front; every window of ours shares one input queue.
class QtForegroundShell : public ForegroundShell {
 public:
  explicit QtForegroundShell(widgets::ProgramWindow& program) : program_(program) {}
  QWidget* foregroundWindow() const override;
  ThreadToken windowThread(const QWidget* window) const override;
  bool attachThreadInput(ThreadToken from, ThreadToken to, bool attach) override;
  bool setForegroundWindow(QWidget* window) override;
  void restoreApplication() override;

 private:
  widgets::ProgramWindow& program_;
};

}  // namespace gw::app
