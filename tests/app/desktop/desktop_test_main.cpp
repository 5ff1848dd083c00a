// The tests that need a real desktop: each run brings its own (Xvfb, openbox, trayer) and puts
// the program's application object on it. Exit status 77 tells ctest that the desktop's programs
// are not installed, so the tests were skipped.
#include <gtest/gtest.h>

#include "app/gridwell_application.h"
#include "tests/app/desktop/desktop_session.h"
#include "tests/app/desktop/x_desktop.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  gw::testing::XDesktop desktop;
  const auto started = desktop.start(std::chrono::seconds(30));
  if (const int status = gw::testing::XDesktop::exitStatusUnlessReady(started); status >= 0)
    return status;
  qputenv("QT_QPA_PLATFORM", "xcb");
  // The tray is trayer's X tray, not a tray of some session bus the run may have inherited.
  qunsetenv("DBUS_SESSION_BUS_ADDRESS");
  gw::app::GridwellApplication application(argv[0]);
  gw::testing::DesktopSession session(desktop);
  return RUN_ALL_TESTS();
}
