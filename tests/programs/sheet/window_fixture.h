// gridwell-sheet's window on the offscreen platform, with the questions it would ask answered
// by the test and a settings file of its own.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "platform/automation.h"
#include "programs/sheet/sheet_window.h"
#include "tests/programs/common/window_test_support.h"

namespace gw::programs::sheet::testing {

inline const QString kMaterials = QStringLiteral(GW_TEST_DOCUMENTS "/materials.xlsx");
inline const QString kLayout = QStringLiteral(GW_FIXTURES_DIR "/layout.xlsx");

class SheetWindowTest : public ::testing::Test, public programs::testing::WindowAnswers {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The automation objects the window serves, as a caller finds them.
  static Variant excel() { return getActiveObject("Excel.Application"); }
  static Variant range(const char* address) {
    return excel().get("ActiveSheet").get("Range", {address});
  }
  static std::string selectionAddress() { return excel().get("Selection").get("Address").toUtf8(); }

  // The window (or one widget of it) as a picture, kept in the build folder for a person to
  // look at.
  QImage screenshot(const QString& name, QWidget* widget = nullptr);
  // Clicks, or drags from one cell to another, in the grid.
  void press(const char* cell, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  void drag(const char* from, const char* to);
  QPoint centreOf(const char* cell) const;

  QTemporaryDir dir;
  std::unique_ptr<QSettings> settings;
  std::unique_ptr<SheetWindow> window;
  SheetView* view = nullptr;
};

}  // namespace gw::programs::sheet::testing
