/*
 * Computes the owner's jump positions from Steps and the screen size. Minimize saves the owner's
 * corner, moves it through each position with a repaint and a message-pumping pause, minimizes the
 * program, then puts the owner back.
 */
#include "widgets/smart_minimize.h"

namespace gw::widgets {

std::vector<QPoint> slidePositions(std::int32_t steps, QSize screen) {
  std::vector<QPoint> positions;
  // Steps of 10 on a 1920×1080 screen give 9 jumps, from (192, 108) to (1728, 972), short of the
  // corner.
  const auto jumps = static_cast<std::int32_t>(steps * kSlideFraction);
  for (std::int32_t i = 1; i <= jumps; ++i) {
    const double x = static_cast<double>(i * screen.width()) / steps;
    const double y = static_cast<double>(i * screen.height()) / steps;
    positions.emplace_back(static_cast<int>(x), static_cast<int>(y));
  }
  return positions;
}

void TSmartMinimize::Minimize() {
  const QSize screen = host_.screenSize();
  const QPoint from = host_.ownerPosition();
  savedTop_ = from.y();
  savedLeft_ = from.x();
  for (QPoint at : slidePositions(Steps, screen)) {
    host_.setOwnerLeft(at.x());
    host_.setOwnerTop(at.y());
    host_.paintOwnerNow();
    Delay(kSlidePauseMs);
  }
  host_.minimizeProgram();
  RestorePosition();
}

void TSmartMinimize::RestorePosition() {
  host_.setOwnerLeft(savedLeft_);
  host_.setOwnerTop(savedTop_);
}

void TSmartMinimize::Delay(std::int32_t ms) {
  const double start = host_.nowMilliseconds();
  double now = start;
  // Being a do-while, it processes messages at least once, even for ms of zero.
  do {
    now = host_.nowMilliseconds();
    host_.processMessages();
  } while (now - start < ms);
}

}  // namespace gw::widgets
