/*
 * Compares the time since the last paint ended with four times that paint's duration, capped at
 * two seconds, and either repaints at once or arms the one single-shot timer for the rest.
 */
#include "programs/common/repaint_pacer.h"

#include <algorithm>
#include <utility>

namespace gw::programs {

namespace {

constexpr qint64 kPauseAfterPaint = 4;
constexpr qint64 kLongestPauseNs = 2'000'000'000;

}  // namespace

RepaintPacer::RepaintPacer(std::function<void()> repaint) : repaint_(std::move(repaint)) {
  timer_.setSingleShot(true);
  QObject::connect(&timer_, &QTimer::timeout, [this] { repaint_(); });
}

void RepaintPacer::changed() {
  const qint64 pause = std::min(lastPaintNs_ * kPauseAfterPaint, kLongestPauseNs);
  // Before any paint the clock is invalid and `since` equals the pause, so the first change
  // repaints at once.
  const qint64 since = sincePaint_.isValid() ? sincePaint_.nsecsElapsed() : pause;
  if (since >= pause) {
    repaint_();
  } else if (!timer_.isActive()) {
    // Rounds up to whole milliseconds: a 4 ms pause with 1.5 ms gone starts a 3 ms timer. An armed
    // timer is left alone, so a burst of changes yields one paint.
    timer_.start(static_cast<int>((pause - since + 999'999) / 1'000'000));
  }
}

void RepaintPacer::painted(qint64 ns) {
  lastPaintNs_ = ns;
  sincePaint_.start();
}

}  // namespace gw::programs
