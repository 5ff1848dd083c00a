// The program's tests run on the offscreen platform, with the program's own application object.
#include <gtest/gtest.h>

#include "app/gridwell_application.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  gw::app::GridwellApplication application(argv[0]);
  return RUN_ALL_TESTS();
}
