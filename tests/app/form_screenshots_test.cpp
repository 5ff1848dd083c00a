// A picture of each tab of the main window, written into the build folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QTabWidget>
#include <QTest>

#include "tests/app/form_fixture.h"

namespace gw::app {
namespace {

using gw::testing::FormFixture;

// Pixels of the captions' red.
int redPixels(const QImage& image) {
  // Counts pixels that are strongly red and weak in green and blue, i.e. red > 200 with green and
  // blue both < 60.
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      count += (c.red() > 200 && c.green() < 60 && c.blue() < 60) ? 1 : 0;
    }
  return count;
}

// Each tab is made current and its events are processed before grab(), so the picture shows that
// tab painted.
TEST(FormScreenshots, EachTabIsRenderedIntoTheBuildFolder) {
  FormFixture f;
  f.form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(f.form.get()));
  auto* tabs = f.find<QTabWidget>("PageControl1");
  QDir().mkpath(GW_SCREENSHOT_DIR);
  const char* files[] = {"tab-excel.png", "tab-cad.png", "tab-word.png", "tab-manual.png"};
  for (int i = 0; i < tabs->count(); ++i) {
    tabs->setCurrentIndex(i);
    QCoreApplication::processEvents();
    const QImage shot = f.form->grab().toImage();
    EXPECT_EQ(f.form->frameGeometry().size(), QSize(468, 368));
    const QString path = QDir(GW_SCREENSHOT_DIR).filePath(files[i]);
    ASSERT_TRUE(shot.save(path)) << path.toStdString();
    // More than 100 red pixels shows that the red window text was drawn.
    EXPECT_GT(redPixels(shot), 100) << files[i];
  }
}

}  // namespace
}  // namespace gw::app
