// The window's application served on a private session bus from the Qt event loop, and called
// from this same thread through the bus as another program would: a pick waits for the window,
// a click answers it, Escape aborts it, a caller that is killed ends it, and the drawing
// changes as calls come in.
#include <QTest>
#include <QTimer>
#include <csignal>

#include "platform/bus/program_client.h"
#include "platform/call_wait.h"
#include "standins/cad/utility.h"
#include "tests/support/private_bus.h"
#include "widgets/qt_bus_loop.h"
#include "window_fixture.h"

namespace gw::programs::cad::testing {
namespace {

class BusServingTest : public WindowTest {
 protected:
  void SetUp() override {
    bus = std::make_unique<gw::testing::PrivateBus>();
    WindowTest::SetUp();
    served = widgets::serveOnSessionBus("gridwell-cad", std::string(kProgId), {}, false);
    ASSERT_NE(served, nullptr);
    widgets::keepWindowsTurningWhileWaiting();
  }
  void TearDown() override {
    setWhileWaiting(nullptr);
    bus::forgetProgramConnections();
    served.reset();
    WindowTest::TearDown();
    bus.reset();
  }

  // The application as a caller in another process reaches it.
  static Variant remoteApplication() { return Variant(bus::findOnSessionBus(kProgId)); }

  // Runs `action` once a pick waits in the window.
  void whenAPickWaits(std::function<void()> action) {
    auto* timer = new QTimer(window.get());
    QObject::connect(timer, &QTimer::timeout, [this, timer, action] {
      if (!picks->waiting()) return;
      timer->stop();
      action();
    });
    timer->start(10);
  }

  std::unique_ptr<gw::testing::PrivateBus> bus;
  std::unique_ptr<widgets::ServedProgram> served;
};

TEST_F(BusServingTest, APickWaitsForTheWindowAndTheClickAnswersIt) {
  Variant utility = remoteApplication().get("ActiveDocument").get("Utility");
  whenAPickWaits([this] { picks->answer({12.5, -3, 0}); });
  const Variant point = utility.callWaitingForPerson("GetPoint", {Omitted, "Upper left:"});
  EXPECT_EQ(point.array().toDoubles(), (std::vector<double>{12.5, -3, 0}));
  EXPECT_EQ(window->commandLine()->prompt(), kIdlePrompt);
  EXPECT_TRUE(window->commandLine()->history().contains(QStringLiteral("Upper left:")));
}

TEST_F(BusServingTest, EscapeInTheWindowAbortsThePickTheCallerWaitsFor) {
  Variant utility = remoteApplication().get("ActiveDocument").get("Utility");
  whenAPickWaits([this] { QTest::keyClick(view, Qt::Key_Escape); });
  try {
    utility.callWaitingForPerson("GetCorner", {Variant(makePoint(0, 0)), "Lower right:"});
    FAIL() << "the pick was answered";
  } catch (const AutomationError& e) {
    EXPECT_EQ(std::string(e.what()), gw::cad::kPickAbortedMessage);
  }
  EXPECT_FALSE(picks->waiting());
}

TEST_F(BusServingTest, APickWhoseCallerIsKilledEndsAndTheWindowServesTheNextCaller) {
  gw::testing::ChildProgram caller(
      {GW_CLI, "call", "AutoCAD.Application", "ActiveDocument.Utility.GetPoint"}, bus->folder());
  const auto turn = [] { QCoreApplication::processEvents(QEventLoop::AllEvents, 5); };
  ASSERT_TRUE(gw::testing::waitUntil([&] { return picks->waiting() || !caller.running(); }, turn))
      << caller.errorOutput();
  ASSERT_TRUE(picks->waiting()) << caller.errorOutput();
  caller.kill(SIGKILL);
  EXPECT_TRUE(gw::testing::waitUntil([&] { return !picks->waiting(); }, turn));
  EXPECT_EQ(window->commandLine()->prompt(), kIdlePrompt);
  EXPECT_TRUE(window->commandLine()->history().contains(QStringLiteral("*Cancel*")));

  Variant utility = remoteApplication().get("ActiveDocument").get("Utility");
  whenAPickWaits([this] { picks->answer({1, 2, 0}); });
  EXPECT_EQ(utility.callWaitingForPerson("GetPoint").array().toDoubles(),
            (std::vector<double>{1, 2, 0}));
}

TEST_F(BusServingTest, EntitiesAddedThroughTheBusAppearInTheDrawing) {
  Variant modelSpace = remoteApplication().get("ActiveDocument").get("ModelSpace");
  modelSpace.call("AddMText", {Variant(makePoint(0, 10)), 50.0, "通过总线"});
  EXPECT_EQ(window->drawing()->application()->drawing().size(), 1u);
  EXPECT_EQ(modelSpace.get("Count"), Variant(std::int32_t{1}));
  EXPECT_TRUE(window->isWindowModified());
}

}  // namespace
}  // namespace gw::programs::cad::testing
