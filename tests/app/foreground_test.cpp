/*
 * Checks ForceForeground against a fake ForegroundShell that appends each desktop call to log,
 * replaying one table of which window is in front and whether the desktop grants the request. Each
 * case runs on a fresh fake, so the expected log is exactly the call sequence for that case.
 */
#include "app/foreground.h"

#include <gtest/gtest.h>

#include <QWidget>

namespace gw::app {
namespace {

// Plays the desktop: which window is in front and which thread owns it; logs every call.
class FakeForeground : public ForegroundShell {
 public:
  QWidget* front = nullptr;
  ThreadToken frontThread = 1;
  ThreadToken ownThread = 1;
  bool grants = true;
  std::vector<std::string> log;

  QWidget* foregroundWindow() const override { return front; }
  ThreadToken windowThread(const QWidget* window) const override {
    // Only the window in front reports frontThread; every other window, including the one being
    // raised, is on ownThread. With front null, asking about nullptr also gives frontThread, which
    // the "nothing in front" case needs for its 0->1 attach.
    return window == front ? frontThread : ownThread;
  }
  bool attachThreadInput(ThreadToken from, ThreadToken to, bool attach) override {
    log.push_back((attach ? "attach " : "detach ") + std::to_string(from) + "->" +
                  std::to_string(to));
    // Attaching always succeeds here, so only the grant decides the result.
    return true;
  }
  bool setForegroundWindow(QWidget*) override {
    log.push_back("foreground");
    return grants;
  }
  void restoreApplication() override { log.push_back("restore"); }
};

TEST(ForceForeground, FollowsTheDesktopSteps) {
  QWidget window;
  QWidget other;
  struct Case {
    const char* what;
    QWidget* front;
    ThreadToken frontThread;
    bool grants;
    bool result;
    std::vector<std::string> log;
  };
  // Input is attached only when the front thread differs from ours (9 or 0 against 1); the result
  // follows grants, and restore follows every attempt, granted or not.
  const Case cases[] = {
      {"already in front", &window, 1, true, true, {}},
      {"another program in front",
       &other,
       9,
       true,
       true,
       {"attach 9->1", "foreground", "detach 9->1", "restore"}},
      {"our own other window in front", &other, 1, true, true, {"foreground", "restore"}},
      {"nothing in front",
       nullptr,
       0,
       true,
       true,
       {"attach 0->1", "foreground", "detach 0->1", "restore"}},
      {"refused", &other, 1, false, false, {"foreground", "restore"}},
  };
  for (const Case& c : cases) {
    FakeForeground shell;
    shell.front = c.front;
    shell.frontThread = c.frontThread;
    shell.grants = c.grants;
    EXPECT_EQ(ForceForeground(shell, &window), c.result) << c.what;
    EXPECT_EQ(shell.log, c.log) << c.what;
  }
}

}  // namespace
}  // namespace gw::app
