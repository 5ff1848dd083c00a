// TSmartMinimize: slides its owner window in a few jumps towards the lower right of the screen,
// minimizes the program and quietly puts the window back where it stood.
#pragma once

#include <cstdint>
#include <vector>

#include <QPoint>
#include <QSize>

namespace gw::widgets {

// What the slide needs of the desktop and of its owner window.
class SlideHost {
 public:
  virtual ~SlideHost() = default;
  virtual QSize screenSize() const = 0;  // the primary screen, in pixels
  virtual QPoint ownerPosition() const = 0;
  virtual void setOwnerLeft(int left) = 0;
  virtual void setOwnerTop(int top) = 0;
  virtual void paintOwnerNow() = 0;
  virtual void minimizeProgram() = 0;
  virtual void processMessages() = 0;
  // A clock in milliseconds.
  virtual double nowMilliseconds() const = 0;
};

// The owner's top-left corner at each jump: i × W / Steps and i × H / Steps for i = 1 .. n, with
// n = Steps × 0.9 truncated; no jump for Steps of 1 or less.
std::vector<QPoint> slidePositions(std::int32_t steps, QSize screen);

class TSmartMinimize {
 public:
  explicit TSmartMinimize(SlideHost& host) : host_(host) {}

  std::int32_t Steps = 0;

  // Returns after the program has been minimized, with the owner back at its position.
  void Minimize();
  void RestorePosition();
  // Waits at least `ms` milliseconds while processing window messages.
  void Delay(std::int32_t ms);

  QPoint savedPosition() const { return {savedLeft_, savedTop_}; }

 private:
  SlideHost& host_;
  std::int32_t savedTop_ = 0;
  std::int32_t savedLeft_ = 0;
};

inline constexpr double kSlideFraction = 0.9;
inline constexpr std::int32_t kSlidePauseMs = 10;

}  // namespace gw::widgets
