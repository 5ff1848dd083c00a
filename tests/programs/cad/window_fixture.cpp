/*
 * Sets up and tears down each window test and provides its shared helpers. SetUp puts a settings
 * file in the test's temporary folder, builds the window with it and the shared picks, hands the
 * window's questions to the test's answers, and waits for the window to be exposed before taking
 * its view. materialsDrawing runs the command-line conversion once per program and caches the
 * output path, which is empty if the run failed. waitFor turns the event loop with a one-second
 * limit.
 */
#include "window_fixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

#include "tools/cli/cli_run.h"

namespace gw::programs::cad::testing {

void WindowTest::SetUp() {
  ASSERT_TRUE(dir.isValid());
  settings = std::make_unique<QSettings>(dir.filePath(QStringLiteral("gridwell-cad.ini")),
                                         QSettings::IniFormat);
  window = std::make_unique<CadWindow>(picks, std::nullopt, settings.get());
  answer(window->questions());
  window->resize(1000, 700);
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  view = window->view();
}

void WindowTest::TearDown() {
  window.reset();
}

QString WindowTest::materialsDrawing() {
  static const QString path = [] {
    // A static folder outlives every test, so the cached path stays valid until the program ends.
    static QTemporaryDir made;
    const QString out = made.filePath(QStringLiteral("materials.dxf"));
    std::FILE* sink = std::tmpfile();
    cli::Streams streams{sink, sink, false, {}};
    const int status = cli::runCommandLine(
        {"excel2cad", "--sheet", GW_TEST_DOCUMENTS "/materials.xlsx", "--out", out.toStdString(),
         "--pick", "0,100", "--pick", "200,0", "--border-widths", "0,0.35,0.7", "--border-colours"},
        streams);
    std::fclose(sink);
    return status == cli::kConverted ? out : QString();
  }();
  return path;
}

QImage WindowTest::screenshot(const QString& name, QWidget* widget) {
  return programs::testing::keptScreenshot(widget ? widget : window.get(), name,
                                           QStringLiteral(GW_SCREENSHOT_DIR));
}

bool WindowTest::waitFor(const std::function<bool()>& done) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > 1000) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

}  // namespace gw::programs::cad::testing
