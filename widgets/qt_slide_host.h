// The slide on a Qt desktop: the owner is a top-level widget, the program its ProgramWindow.
#pragma once

#include <optional>

#include <QElapsedTimer>
#include <QPoint>

#include "widgets/program_window.h"
#include "widgets/smart_minimize.h"

class QWidget;

namespace gw::widgets {

class QtSlideHost : public SlideHost {
 public:
  QtSlideHost(QWidget* owner, ProgramWindow& program);

  QSize screenSize() const override;
  QPoint ownerPosition() const override;
  void setOwnerLeft(int left) override;
  void setOwnerTop(int top) override;
  void paintOwnerNow() override;
  void minimizeProgram() override;
  void processMessages() override;
  // A monotonic clock: a change of the wall clock (daylight saving) cannot stretch a pause.
  double nowMilliseconds() const override;

 private:
  void place(QPoint topLeft);
  // Where the owner stands, or while minimized where it was last placed (it is not moved then).
  QPoint placedAt() const;

  QWidget* owner_;
  ProgramWindow& program_;
  QElapsedTimer clock_;
  // From the owner's outer corner to its inside, as last seen while it was shown.
  mutable QPoint insideOffset_;
  std::optional<QPoint> placedWhileMinimized_;
};

}  // namespace gw::widgets
