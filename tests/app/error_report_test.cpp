#include "app/gridwell_application.h"

#include <gtest/gtest.h>

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include "tests/app/form_fixture.h"

namespace gw::app {
namespace {

// An object whose event handler fails.
class FailingHandler : public QObject {
 public:
  bool event(QEvent* e) override {
    if (e->type() == QEvent::User) throw std::runtime_error("表格读取失败");
    return QObject::event(e);
  }
};

TEST(DefaultErrorReport, AnErrorLeavingAnEventHandlerIsShownAndTheLoopGoesOn) {
  auto* application = qobject_cast<GridwellApplication*>(qApp);
  ASSERT_NE(application, nullptr);
  gw::testing::RecordingBoxes boxes;
  application->setErrorBoxes(&boxes);
  FailingHandler handler;
  for (int round = 1; round <= 2; ++round) {
    QCoreApplication::postEvent(&handler, new QEvent(QEvent::User));
    QCoreApplication::processEvents();
    ASSERT_EQ(boxes.shown.size(), static_cast<std::size_t>(round));
  }
  application->setErrorBoxes(nullptr);
  EXPECT_EQ(boxes.shown[0].caption, "Gridwell");
  EXPECT_EQ(boxes.shown[0].text, "表格读取失败");
  EXPECT_EQ(boxes.shown[0].icon, BoxIcon::Error);
}

TEST(DefaultErrorReport, TheProgramGoesOnWhenItsLastWindowCloses) {
  // The window hides in the tray and an error box may be the only window shown: closing the
  // last window must not end the event loop, only the quit commands do.
  QWidget box;
  box.show();
  QTimer::singleShot(0, &box, &QWidget::close);
  QTimer::singleShot(200, qApp, [] { QCoreApplication::exit(7); });
  EXPECT_EQ(QCoreApplication::exec(), 7) << "the loop ended when its last window closed";
  EXPECT_FALSE(box.isVisible());
}

}  // namespace
}  // namespace gw::app
