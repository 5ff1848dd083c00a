#include "window_fixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

#include "tools/cli/cli_run.h"

namespace gw::cadview::testing {

void WindowTest::SetUp() {
  ASSERT_TRUE(dir.isValid());
  settings = std::make_unique<QSettings>(dir.filePath(QStringLiteral("gridwell-cad.ini")),
                                         QSettings::IniFormat);
  window = std::make_unique<CadWindow>(picks, std::nullopt, settings.get());
  CadWindow::Questions& q = window->questions();
  q.openPath = [this] { return openPath; };
  q.savePath = [this](const QString&) { return savePath; };
  q.saveChanges = [this](const QString& name) {
    askedToSave << name;
    if (saveAnswers.empty()) return QMessageBox::Cancel;
    QMessageBox::StandardButton answer = saveAnswers.front();
    saveAnswers.pop_front();
    return answer;
  };
  q.showError = [this](const QString& text) { errors << text; };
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
  QCoreApplication::processEvents();
  QImage image = (widget ? widget : window.get())->grab().toImage();
  QDir().mkpath(QStringLiteral(GW_SCREENSHOT_DIR));
  image.save(QDir(QStringLiteral(GW_SCREENSHOT_DIR)).filePath(name + QStringLiteral(".png")));
  return image;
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

}  // namespace gw::cadview::testing
