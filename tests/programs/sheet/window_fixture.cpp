/*
 * Sets up each test with a shown sheet window whose settings file lives in a temporary folder and
 * whose questions are answered from the WindowAnswers fields, then drives the grid with mouse
 * events aimed at cell centres. SetUp must run before any helper, since press, drag and centreOf
 * all go through view, which it fills in last.
 */
#include "window_fixture.h"

#include <QCoreApplication>

#include "standins/sheet/cell_address.h"

namespace gw::programs::sheet::testing {

void SheetWindowTest::SetUp() {
  ASSERT_TRUE(dir.isValid());
  settings = std::make_unique<QSettings>(dir.filePath(QStringLiteral("gridwell-sheet.ini")),
                                         QSettings::IniFormat);
  window = std::make_unique<SheetWindow>(settings.get());
  // The question callbacks capture this fixture, so the answers set by a test are read when the
  // window asks.
  answer(window->questions());
  window->resize(900, 600);
  window->show();
  // Waiting for exposure gives a laid-out window, so cell rectangles and grabs are real before
  // view is taken.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  view = window->view();
}

void SheetWindowTest::TearDown() {
  window.reset();
}

QImage SheetWindowTest::screenshot(const QString& name, QWidget* widget) {
  return programs::testing::keptScreenshot(widget ? widget : window.get(), name,
                                           QStringLiteral(GW_SCREENSHOT_DIR));
}

QPoint SheetWindowTest::centreOf(const char* cell) const {
  // Only the first area's top-left cell counts, so "B2:D3" aims at B2's centre.
  const gw::sheet::Area area = gw::sheet::parseAddress(cell).front();
  return view->cellRect(area.topLeft()).center();
}

void SheetWindowTest::press(const char* cell, Qt::KeyboardModifiers modifiers) {
  QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, centreOf(cell));
}

void SheetWindowTest::drag(const char* from, const char* to) {
  QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(from));
  // The move carries the left button as held, so between press and release the view sees a drag to
  // the target cell.
  QMouseEvent move(QEvent::MouseMove, QPointF(centreOf(to)),
                   view->viewport()->mapToGlobal(QPointF(centreOf(to))), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(view->viewport(), &move);
  QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(to));
}

}  // namespace gw::programs::sheet::testing
