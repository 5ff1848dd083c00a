// The desktop program during the picks of a run, on a desktop of its own without a panel or a
// tray (Xvfb and openbox), with gridwell-cad on it and a private session bus. Exit status 77
// tells ctest that the desktop's programs are not installed, so the tests were skipped.
#include <gtest/gtest.h>

#include "app/gridwell_application.h"
#include "tests/app/desktop/desktop_session.h"
#include "tests/app/desktop/x_desktop.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  gw::testing::XDesktop desktop;
  const auto started = desktop.startWithoutTray(std::chrono::seconds(30));
  if (const int status = gw::testing::XDesktop::exitStatusUnlessReady(started); status >= 0)
    return status;
  qputenv("QT_QPA_PLATFORM", "xcb");
  gw::app::GridwellApplication application(argv[0]);
  gw::testing::DesktopSession session(desktop);
  return RUN_ALL_TESTS();
}
