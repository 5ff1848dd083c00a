// gridwell-cad's window on the offscreen platform, with the questions it would ask answered by
// the test, a settings file of its own, and a drawing of a table made from the bundled
// materials sheet by gridwell-cli's Excel→ACAD run.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "platform/automation.h"
#include "programs/cad/cad_window.h"
#include "tests/programs/common/window_test_support.h"

namespace gw::programs::cad::testing {

class WindowTest : public ::testing::Test, public programs::testing::WindowAnswers {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The automation object the window serves, as a caller finds it.
  static Variant cadApplication() { return getActiveObject("AutoCAD.Application"); }
  static Variant document() { return cadApplication().get("ActiveDocument"); }

  // The table drawn by Excel→ACAD from tests/fixtures/materials.xlsx (made once per test program).
  static QString materialsDrawing();
  // The window (or one widget of it) as a picture, kept in the build folder for a person to
  // look at.
  QImage screenshot(const QString& name, QWidget* widget = nullptr);

  // Turns the event loop until `done` or a second has passed.
  static bool waitFor(const std::function<bool()>& done);

  QTemporaryDir dir;
  std::unique_ptr<QSettings> settings;
  std::shared_ptr<gw::cad::InteractivePicks> picks = std::make_shared<gw::cad::InteractivePicks>();
  std::unique_ptr<CadWindow> window;
  DrawingView* view = nullptr;
};

}  // namespace gw::programs::cad::testing
