// gridwell-cad's window tests run on the offscreen platform, never on a real display.
#include <gtest/gtest.h>

#include <QApplication>

#include "programs/cad/cad_fonts.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  QApplication application(argc, argv);
  gw::programs::cad::installCadFontSubstitutions();
  return RUN_ALL_TESTS();
}
