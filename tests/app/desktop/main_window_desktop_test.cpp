// The main window on a real desktop: its outer size and place from the first show on and
// through every way of minimising and restoring it, and the captions the window manager shows.
#include <functional>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app/main_window.h"
#include "tests/app/desktop/desktop_session.h"
#include "tests/app/desktop/desktop_settle.h"

namespace gw::app {
namespace {

using gw::testing::DesktopSession;
using gw::testing::XProbe;

constexpr int kWaitMs = 5000;
const QSize kOuterSize(kOuterWidth, kOuterHeight);

// The window with the desktop's own tray, message boxes, manual and foreground; it runs no echo
// responder and never ends the test program.
struct DesktopForm {
  QTemporaryDir folder;
  int terminations = 0;
  std::unique_ptr<TFormTabulix> form;

  DesktopForm() {
    FormServices services;
    services.terminate = [this] { ++terminations; };
    services.echoPort.reset();
    services.executable = folder.filePath("gridwell").toStdString();
    form = std::make_unique<TFormTabulix>(std::move(services));
  }
  std::uint32_t window() const { return static_cast<std::uint32_t>(form->winId()); }
  QAction* action(const char* name) const {
    return form->findChild<QAction*>(QString::fromLatin1(name));
  }
};

std::string describe(const std::optional<QRect>& outer) {
  if (!outer) return "not shown with a frame";
  return std::to_string(outer->width()) + "x" + std::to_string(outer->height()) + " at " +
         std::to_string(outer->x()) + "," + std::to_string(outer->y());
}

struct ModalCaption {
  std::string shown;  // by the window manager
  std::string own;    // the window's own title
};

// Runs `open`, which shows a modal window and returns when it is closed; meanwhile waits for the
// window on the desktop, reads its caption and closes it again.
ModalCaption captionOfModal(const std::function<void()>& open) {
  XProbe& probe = DesktopSession::current().probe();
  ModalCaption caption{"(no modal window appeared)", {}};
  QTimer::singleShot(0, [&] {
    QWidget* modal = nullptr;
    const bool shown = QTest::qWaitFor(
        [&] {
          modal = QApplication::activeModalWidget();
          return modal != nullptr &&
                 probe.isShownWithFrame(static_cast<std::uint32_t>(modal->winId()));
        },
        kWaitMs);
    if (shown) {
      caption.shown = probe.caption(static_cast<std::uint32_t>(modal->winId()));
      caption.own = modal->windowTitle().toStdString();
    }
    if (modal != nullptr) modal->close();
  });
  open();
  return caption;
}

TEST(DesktopCaptions, AreExactlyTheGivenTexts) {
  DesktopForm f;
  XProbe& probe = DesktopSession::current().probe();
  f.form->showCentred();
  ASSERT_TRUE(QTest::qWaitFor([&] { return probe.isShownWithFrame(f.window()); }, kWaitMs));
  EXPECT_EQ(probe.caption(f.window()), "Gridwell(Tabulix)V2016.04.13.40");

  EXPECT_EQ(captionOfModal([&] { f.form->TBAboutClick(); }).shown, "欢迎使用Gridwell(Tabulix)");
  // The save dialog has no caption of its own: the desktop's default save title, as it is.
  const ModalCaption save = captionOfModal([&] { f.form->TBGetManualClick(); });
  EXPECT_FALSE(save.own.empty());
  EXPECT_EQ(save.shown, save.own);
}

TEST(DesktopMainWindow, OuterSizeAndPlaceHoldFromTheFirstShowThroughMinimiseAndRestore) {
  DesktopForm f;
  XProbe& probe = DesktopSession::current().probe();
  f.form->showCentred();

  // The frame on the desktop has the size (and place), and the window knows where it stands.
  auto outerIs = [&](QSize size, std::optional<QPoint> at = std::nullopt) {
    return QTest::qWaitFor(
        [&] {
          const std::optional<QRect> outer = probe.outerGeometry(f.window());
          return outer && outer->size() == size && (!at || outer->topLeft() == *at) &&
                 f.form->frameGeometry() == *outer;
        },
        kWaitMs);
  };
  gw::testing::DesktopSettle settle(probe);
  ASSERT_TRUE(outerIs(kOuterSize)) << "first show: " << describe(probe.outerGeometry(f.window()));
  ASSERT_TRUE(settle.settle(f.window(), kWaitMs));
  const QRect first = *probe.outerGeometry(f.window());
  QRect centred(QPoint(), kOuterSize);
  centred.moveCenter(QGuiApplication::primaryScreen()->availableGeometry().center());
  EXPECT_EQ(first, centred) << describe(first);

  struct Way {
    const char* name;
    std::function<void()> minimise;
    std::function<void()> restore;
  };
  const Way ways[] = {
      {"toolbar, tray menu Restore", [&] { f.action("TBMinimize")->trigger(); },
       [&] { f.action("Restore")->trigger(); }},
      {"title-bar minimise button, tray icon", [&] { probe.minimise(f.window()); },
       [&] { f.form->TrayIcon1MouseUp(widgets::MouseButton::Left); }},
      {"close button or Alt+F4, tray icon", [&] { probe.close(f.window()); },
       [&] { f.form->TrayIcon1MouseUp(widgets::MouseButton::Left); }},
      {"menu, tray menu Restore", [&] { f.action("MFileMinimize")->trigger(); },
       [&] { f.action("Restore")->trigger(); }},
  };
  for (const Way& way : ways) {
    way.minimise();
    // In the tray: the window manager has let go of the window altogether, and the program no
    // longer counts it as the window in front.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          return f.form->program().isMinimized() && probe.isWithdrawn(f.window()) &&
                 QApplication::activeWindow() == nullptr;
        },
        kWaitMs))
        << way.name;
    // A person is never quicker than the desktop's reports to the program.
    ASSERT_TRUE(settle.settle(f.window(), kWaitMs)) << way.name;
    way.restore();
    EXPECT_TRUE(outerIs(kOuterSize, first.topLeft()))
        << way.name << ": " << describe(probe.outerGeometry(f.window())) << ", first "
        << describe(first) << "; window visible " << f.form->isVisible() << ", minimized "
        << f.form->program().isMinimized() << ", state " << probe.wmState(f.window());
    ASSERT_TRUE(settle.settle(f.window(), kWaitMs)) << way.name;
  }
  EXPECT_EQ(f.terminations, 0);

  // A picture of the restored window with its frame, for a person to look at.
  const std::optional<QRect> outer = probe.outerGeometry(f.window());
  ASSERT_TRUE(outer.has_value());
  QCoreApplication::processEvents();
  const QImage shot = QGuiApplication::primaryScreen()
                          ->grabWindow(0, outer->x(), outer->y(), outer->width(), outer->height())
                          .toImage();
  QDir().mkpath(GW_SCREENSHOT_DIR);
  const QString path = QDir(GW_SCREENSHOT_DIR).filePath("desktop-restored.png");
  ASSERT_TRUE(shot.save(path)) << path.toStdString();
  EXPECT_EQ(shot.size(), kOuterSize);
}

}  // namespace
}  // namespace gw::app
