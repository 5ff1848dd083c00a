// The pace at which a program's view repaints while its document changes call after call (a
// conversion writing into it through automation, one event after another). A change repaints
// at once while painting is cheap; otherwise the next paint waits until this many times the
// last paint's duration has passed since it ended, so that the document is seen growing and
// painting takes no more than a fifth of the program's time, the calls the rest.
//
//   RepaintPacer pacer_{[this] { viewport()->update(); }};
//   void cellsChanged() { pacer_.changed(); }
//   void paintEvent(QPaintEvent*) { RepaintPacer::Paint timing(pacer_); ... }
#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <functional>

namespace gw::programs {

class RepaintPacer {
 public:
  // `repaint` asks the view for a paint (QWidget::update, typically).
  explicit RepaintPacer(std::function<void()> repaint);

  // The document changed: a paint now, or once the pause after the last paint is over.
  void changed();
  // Whether a paint waits for the pause to end.
  bool pending() const { return timer_.isActive(); }

  // Times one paint while it lives.
  class Paint {
   public:
    explicit Paint(RepaintPacer& pacer) : pacer_(pacer) { clock_.start(); }
    ~Paint() { pacer_.painted(clock_.nsecsElapsed()); }
    Paint(const Paint&) = delete;
    Paint& operator=(const Paint&) = delete;

   private:
    RepaintPacer& pacer_;
    QElapsedTimer clock_;
  };

 private:
  void painted(qint64 ns);

  std::function<void()> repaint_;
  qint64 lastPaintNs_ = 0;
  QElapsedTimer sincePaint_;  // since the last paint ended
  QTimer timer_;
};

}  // namespace gw::programs
