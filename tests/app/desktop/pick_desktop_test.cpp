// A run's picks as the user meets them on a desktop without a panel or a tray: the window slides
// away and is minimised while gridwell-cad asks, comes back at its place when the user brings it
// back or the picks end, and its Cancel ends a waiting pick in gridwell-cad.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <thread>

#include "app/conversion_bindings.h"
#include "app/main_window.h"
#include "app/status_bar.h"
#include "platform/automation.h"
#include "platform/bus/bus_names.h"
#include "platform/bus/program_client.h"
#include "platform/call_wait.h"
#include "tests/app/cad_pick_state.h"
#include "tests/app/desktop/desktop_session.h"
#include "tests/app/desktop/desktop_settle.h"
#include "tests/app/form_fixture.h"
#include "tests/support/private_bus.h"
#include "widgets/qt_bus_loop.h"
#include "widgets/round_button.h"

namespace gw::app {
namespace {

using gw::testing::ChildProgram;
using gw::testing::DesktopSession;
using gw::testing::XProbe;

const std::string kSamples = GW_TEST_DOCUMENTS;
constexpr int kIconic = 3;
constexpr int kNormal = 1;

void turn() {
  QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

class PickOnTheDesktop : public ::testing::Test {
 protected:
  PickOnTheDesktop() {
    FormServices services;
    services.boxes = &boxes;
    services.terminate = [] {};
    services.echoPort.reset();
    services.executable = folder.filePath("gridwell").toStdString();
    services.conversions = programConversions();
    form = std::make_unique<TFormTabulix>(std::move(services));
    form->showCentred();
    // The run starts as soon as the window has its frame, its place perhaps still settling.
    EXPECT_TRUE(QTest::qWaitFor([&] { return probe().isShownWithFrame(window()); }, 10000));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          place = probe().outerGeometry(window());
          return place && place->size() == QSize(kOuterWidth, kOuterHeight);
        },
        10000));
    // A person clicks once the window is active and the desktop's reports of it are in.
    EXPECT_TRUE(QTest::qWaitFor([&] { return probe().activeWindow() == window(); }, 10000));
    gw::testing::DesktopSettle settle(probe());
    EXPECT_TRUE(settle.settle(window(), 5000));
  }
  ~PickOnTheDesktop() override {
    bus::forgetProgramConnections();
    setWhileWaiting(nullptr);
  }

  static XProbe& probe() { return DesktopSession::current().probe(); }
  std::uint32_t window() const { return static_cast<std::uint32_t>(form->winId()); }

  std::unique_ptr<ChildProgram> start(std::vector<std::string> argv, const char* progId) {
    auto program = std::make_unique<ChildProgram>(std::move(argv), bus.folder());
    const std::string name = *bus::busNameOf(progId);
    EXPECT_TRUE(gw::testing::waitUntil(
        [&] { return gw::testing::nameHasOwner(name) || !program->running(); }, turn))
        << name;
    EXPECT_TRUE(program->running()) << program->errorOutput();
    return program;
  }
  // gridwell-cad on the desktop, its picks waiting for a click; the spreadsheet offscreen.
  void startPrograms() {
    cad = start({GW_CAD_PROGRAM}, "AutoCAD.Application");
    sheet = start({GW_SHEET_PROGRAM, "-platform", "offscreen", kSamples + "/materials.xlsx",
                   "--select", "B3:C7"},
                  "Excel.Application");
  }

  void click(const char* button) {
    form->findChild<widgets::TDdhRoundBtn*>(QString::fromLatin1(button))->click();
  }
  bool enabled(const char* name) {
    return form->findChild<QWidget*>(QString::fromLatin1(name))->isEnabled();
  }
  std::string where() {
    const std::optional<QRect> now = probe().outerGeometry(window());
    auto text = [](const std::optional<QRect>& r) {
      return r ? std::to_string(r->x()) + "," + std::to_string(r->y()) + " " +
                     std::to_string(r->width()) + "x" + std::to_string(r->height())
               : std::string("none");
    };
    return "state " + std::to_string(probe().wmState(window())) + ", at " + text(now) +
           ", was at " + text(place);
  }
  std::string status() const { return form->statusBar1()->panelText(0).toStdString(); }
  // Runs `during` every 20 ms while the run that `start` begins goes on, until it returns true.
  // A run still going after 20 s is cancelled, so that a fault fails the test instead of hanging.
  void runWhile(const char* start, const char* cancel, const std::function<bool()>& during) {
    bool done = false;
    QElapsedTimer clock;
    clock.start();
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
      const int s = probe().wmState(window());
      if (states.empty() || states.back() != s) states.push_back(s);
      if (!done) done = during();
      if (!done && clock.elapsed() > 20000) {
        ADD_FAILURE() << "the run went on; " << where() << ", minimised for Qt "
                      << form->isMinimized() << ", for the program "
                      << form->program().isMinimized() << ", its states "
                      << ::testing::PrintToString(states);
        done = true;
        click(cancel);
      }
    });
    timer.start(20);
    click(start);
    timer.stop();
  }

  gw::testing::PrivateBus bus;
  QTemporaryDir folder;
  gw::testing::RecordingBoxes boxes;
  std::unique_ptr<TFormTabulix> form;
  std::optional<QRect> place;
  std::vector<int> states;
  std::unique_ptr<widgets::QtBusLoop> loop = widgets::callRunningPrograms();
  std::unique_ptr<ChildProgram> cad, sheet;
};

TEST_F(PickOnTheDesktop, TheWindowGoesAwayComesBackAtItsPlaceAndItsCancelEndsThePick) {
  startPrograms();
  ASSERT_TRUE(place.has_value());
  bool iconicDuringPick = false;
  bool backAtItsPlace = false;
  std::string statusWhileWaiting;
  runWhile("DRBExcel", "DRBCanExcel", [&] {
    // The pick waits: the window has gone out of the way, and gridwell-cad asks.
    if (!iconicDuringPick) {
      iconicDuringPick = probe().wmState(window()) == kIconic;
      if (iconicDuringPick) {
        statusWhileWaiting = status();
        probe().activate(window());  // the user brings the window back from the window list
      }
      return false;
    }
    if (probe().wmState(window()) != kNormal || probe().outerGeometry(window()) != place)
      return false;
    backAtItsPlace = true;
    click("DRBCanExcel");
    return true;
  });
  EXPECT_TRUE(iconicDuringPick);
  EXPECT_EQ(statusWhileWaiting, "请选择左上角：");
  EXPECT_TRUE(backAtItsPlace);
  EXPECT_EQ(status(), "已取消，未制表.");
  EXPECT_EQ(boxes.shown.size(), 0u);
  EXPECT_TRUE(enabled("DRBExcel"));
  EXPECT_FALSE(enabled("DRBCanExcel"));
  EXPECT_EQ(cadPickState(), "free");
  EXPECT_TRUE(QTest::qWaitFor([&] { return probe().wmState(window()) == kNormal; }, 5000));
}

TEST_F(PickOnTheDesktop, ARunWhileAnotherRunsPickWaitsSaysWhyAndLeavesTheWindowShown) {
  startPrograms();
  ChildProgram other({GW_CLI, "cad2excel", "--live", "--progress"}, bus.folder());
  ASSERT_TRUE(gw::testing::waitUntil(
      [&] { return other.errorOutput().find("waits for a pick") != std::string::npos; }, turn))
      << other.errorOutput();
  click("DRBExcel");
  EXPECT_EQ(status(), "未制表: Another pick is waiting for the user");
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        return probe().wmState(window()) == kNormal && probe().outerGeometry(window()) == place;
      },
      5000))
      << where();
  other.kill(SIGINT);
  EXPECT_EQ(other.wait(std::chrono::seconds(20)), 3);
}

TEST_F(PickOnTheDesktop, ThePicksDoneTheWindowIsBackAtItsPlace) {
  cad = start({GW_CAD_PROGRAM, "--pick", "0,100", "--pick", "200,0", "--no-mouse"},
              "AutoCAD.Application");
  sheet = start({GW_SHEET_PROGRAM, "-platform", "offscreen", kSamples + "/materials.xlsx",
                 "--select", "B3:C7"},
                "Excel.Application");
  click("DRBExcel");
  EXPECT_EQ(status(), "完成制表.");
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        return probe().wmState(window()) == kNormal && probe().outerGeometry(window()) == place;
      },
      5000))
      << where();
}

}  // namespace
}  // namespace gw::app
