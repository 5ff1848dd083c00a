#include "widgets/smart_minimize.h"

#include <gtest/gtest.h>

#include <QWidget>

#include "widgets/program_window.h"
#include "widgets/qt_slide_host.h"

namespace gw::widgets {
namespace {

// A desktop whose clock moves one millisecond each time it is read.
class FakeSlideHost : public SlideHost {
 public:
  QSize screen{1024, 768};
  QPoint owner{100, 50};
  std::vector<std::string> log;
  mutable double clock = 0;
  int pumps = 0;

  QSize screenSize() const override { return screen; }
  QPoint ownerPosition() const override { return owner; }
  void setOwnerLeft(int left) override {
    owner.setX(left);
    log.push_back("left " + std::to_string(left));
  }
  void setOwnerTop(int top) override {
    owner.setY(top);
    log.push_back("top " + std::to_string(top));
  }
  void paintOwnerNow() override { log.push_back("paint"); }
  void minimizeProgram() override { log.push_back("minimize"); }
  void processMessages() override { ++pumps; }
  double nowMilliseconds() const override { return clock += 1; }
};

std::vector<QPoint> points(std::initializer_list<std::pair<int, int>> list) {
  std::vector<QPoint> out;
  for (auto [x, y] : list) out.emplace_back(x, y);
  return out;
}

TEST(SlidePositions, FollowTheStepsOnA1024By768Screen) {
  struct Case {
    std::int32_t steps;
    std::vector<QPoint> expected;
  };
  const QSize screen(1024, 768);
  const Case cases[] = {
      {6, points({{170, 128}, {341, 256}, {512, 384}, {682, 512}, {853, 640}})},
      {0, {}},
      {1, {}},
      {2, points({{512, 384}})},
      {10, points({{102, 76},
                   {204, 153},
                   {307, 230},
                   {409, 307},
                   {512, 384},
                   {614, 460},
                   {716, 537},
                   {819, 614},
                   {921, 691}})},
      {-1, {}},
      {-10, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(slidePositions(c.steps, screen), c.expected) << c.steps;
}

TEST(SmartMinimize, SlidesThenMinimizesThenPutsTheWindowBack) {
  FakeSlideHost host;
  TSmartMinimize slide(host);
  slide.Steps = 6;
  slide.Minimize();
  std::vector<std::string> expected;
  for (QPoint at : slidePositions(6, host.screen)) {
    expected.push_back("left " + std::to_string(at.x()));
    expected.push_back("top " + std::to_string(at.y()));
    expected.push_back("paint");
  }
  expected.insert(expected.end(), {"minimize", "left 100", "top 50"});
  EXPECT_EQ(host.log, expected);
  EXPECT_EQ(host.owner, QPoint(100, 50));
  EXPECT_EQ(slide.savedPosition(), QPoint(100, 50));
  // Each of the five pauses pumps messages until 10 ms have passed.
  EXPECT_GE(host.pumps, 5 * 10);
}

TEST(SmartMinimize, WithoutStepsMinimizesAtOnceInPlace) {
  for (std::int32_t steps : {0, 1, -4}) {
    FakeSlideHost host;
    TSmartMinimize slide(host);
    slide.Steps = steps;
    slide.Minimize();
    EXPECT_EQ(host.log, (std::vector<std::string>{"minimize", "left 100", "top 50"})) << steps;
    EXPECT_EQ(host.pumps, 0);
  }
}

TEST(SmartMinimize, DelayReadsTheClockBeforeEachPump) {
  FakeSlideHost host;
  TSmartMinimize slide(host);
  slide.Delay(10);
  // Start at 1; passes read 2 .. 11 and pump after each read: ten pumps, the last read at 11.
  EXPECT_EQ(host.pumps, 10);
  slide.Delay(0);  // one pass even for no wait
  EXPECT_EQ(host.pumps, 11);
}

TEST(SmartMinimize, OnTheDesktopTheWindowEndsMinimizedAtItsOldPlace) {
  QWidget window;
  window.setGeometry(120, 90, 200, 100);
  window.show();
  const QPoint before = window.pos();
  ProgramWindow program(&window);
  QtSlideHost host(&window, program);
  TSmartMinimize slide(host);
  slide.Steps = 6;
  slide.Minimize();
  EXPECT_TRUE(program.isMinimized());
  EXPECT_TRUE(window.isMinimized());
  program.restore();
  EXPECT_FALSE(window.isMinimized());
  EXPECT_EQ(window.pos(), before);
}

// The desktop reports the slide's moves some time after they happen; one that arrives while the
// program is minimized must not move the place the window comes back at.
TEST(SmartMinimize, TheOldPlaceWinsOverALateReportOfTheSlide) {
  QWidget window;
  window.setGeometry(120, 90, 200, 100);
  window.show();
  const QPoint before = window.pos();
  ProgramWindow program(&window);
  QtSlideHost host(&window, program);
  TSmartMinimize slide(host);
  slide.Steps = 6;
  slide.Minimize();
  const std::vector<QPoint> slid = slidePositions(6, host.screenSize());
  window.move(slid.back());  // where the desktop says the last jump took the window
  program.restore();
  EXPECT_EQ(window.pos(), before);
}

// Brought back by the desktop (its window list) instead of by the program, the window still
// comes back at its old place, not where the slide left it.
TEST(SmartMinimize, TheDesktopsRestoreAlsoBringsTheWindowBackAtItsOldPlace) {
  QWidget window;
  window.setGeometry(120, 90, 200, 100);
  window.show();
  const QPoint before = window.pos();
  ProgramWindow program(&window);
  QtSlideHost host(&window, program);
  TSmartMinimize slide(host);
  slide.Steps = 6;
  slide.Minimize();
  window.setWindowState(Qt::WindowNoState);
  program.windowStateChangedByDesktop(false);
  EXPECT_FALSE(program.isMinimized());
  EXPECT_EQ(window.pos(), before);
}

TEST(ProgramWindow, MinimizingTwiceRunsTheHookOnce) {
  QWidget window;
  ProgramWindow program(&window);
  int minimized = 0;
  int restored = 0;
  program.setOnMinimize([&] { ++minimized; });
  program.setOnRestore([&] { ++restored; });
  program.minimize();
  program.minimize();
  EXPECT_EQ(minimized, 1);
  program.restore();
  program.restore();
  EXPECT_EQ(restored, 1);
}

}  // namespace
}  // namespace gw::widgets
