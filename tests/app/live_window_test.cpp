// The desktop program converting against programs that run on their own, offscreen, on a
// private session bus: gridwell-cad, and gridwell-sheet or gridwell-word with the person's
// selection. The window's own buttons start the runs; the results, saved through automation,
// are compared by ezdxf and openpyxl with the same conversions run on files.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <csignal>
#include <thread>

#include "app/conversion_bindings.h"
#include "app/status_bar.h"
#include "platform/automation.h"
#include "platform/bus/bus_names.h"
#include "platform/bus/program_client.h"
#include "platform/call_wait.h"
#include "tests/app/cad_pick_state.h"
#include "tests/app/form_fixture.h"
#include "tests/support/private_bus.h"
#include "widgets/qt_bus_loop.h"
#include "widgets/round_button.h"

namespace gw::app {
namespace {

using gw::testing::ChildProgram;
using gw::testing::FormFixture;

// The folder of the sample documents, given by the build as GW_TEST_DOCUMENTS.
const std::string kSamples = GW_TEST_DOCUMENTS;

// The step of waitUntil: serves the window's events for up to 5 ms, then sleeps 2 ms so the poll
// does not spin.
void processEventsAWhile() {
  QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

class LiveWindow : public ::testing::Test {
 protected:
  // Every test's form gets the real program conversions, so its buttons run against the programs
  // started on the private bus.
  LiveWindow()
      : f([](FormServices& services, FormFixture&) {
          services.conversions = programConversions();
        }) {
    f.form->show();
  }
  // Drops the held connections to programs so the next test, with new programs on a new bus, finds
  // them afresh, and clears the hook set by setWhileWaiting.
  ~LiveWindow() override {
    bus::forgetProgramConnections();
    setWhileWaiting(nullptr);
  }

  // Starts a program and waits until it serves `progId` on the bus.
  std::unique_ptr<ChildProgram> start(std::vector<std::string> argv, const char* progId) {
    // The wait ends when the name has an owner or when the program has exited, so a program that
    // fails at start does not hold the test until waitUntil gives up; the next expectation then
    // shows its error output.
    auto program = std::make_unique<ChildProgram>(std::move(argv), bus.folder());
    // progId must be one that busNameOf knows, since the optional is dereferenced without a check.
    const std::string name = *bus::busNameOf(progId);
    EXPECT_TRUE(gw::testing::waitUntil(
        [&] { return gw::testing::nameHasOwner(name) || !program->running(); },
        processEventsAWhile))
        << name;
    EXPECT_TRUE(program->running()) << program->errorOutput();
    return program;
  }
  std::unique_ptr<ChildProgram> startCad(std::vector<std::string> arguments) {
    // The program and the offscreen platform go before the caller's arguments: {"--no-mouse"} runs
    // GW_CAD_PROGRAM -platform offscreen --no-mouse.
    arguments.insert(arguments.begin(), {GW_CAD_PROGRAM, "-platform", "offscreen"});
    return start(std::move(arguments), "AutoCAD.Application");
  }
  std::unique_ptr<ChildProgram> startSheet(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {GW_SHEET_PROGRAM, "-platform", "offscreen"});
    return start(std::move(arguments), "Excel.Application");
  }
  std::unique_ptr<ChildProgram> startWord(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {GW_WORD_PROGRAM, "-platform", "offscreen"});
    return start(std::move(arguments), "Word.Application");
  }

  // Runs a program to its end; its exit status.
  int runToEnd(std::vector<std::string> argv) {
    // Waits up to 60 seconds. A timeout gives nullopt, which is not 0, so a timeout and a non-zero
    // status both add a failure with the program's output, and a timeout returns -1.
    ChildProgram program(std::move(argv), bus.folder());
    const std::optional<int> status = program.wait(std::chrono::seconds(60));
    if (status != 0) ADD_FAILURE() << program.output() << program.errorOutput();
    return status.value_or(-1);
  }
  std::string path(const char* name) const { return (bus.folder() / name).string(); }
  // The script at GW_SAME_DOCUMENT exits 0 only when the two saved files agree.
  void expectSameDocument(const std::string& live, const std::string& file) {
    EXPECT_EQ(runToEnd({"/usr/bin/python3", GW_SAME_DOCUMENT, live, file}), 0);
  }
  void saveDrawing(const std::string& to) {
    getActiveObject("AutoCAD.Application").get("ActiveDocument").call("SaveAs", {to});
  }

  // click() returns only when the run has ended, so results can be checked on the next line.
  void click(const char* button) { f.find<widgets::TDdhRoundBtn>(button)->click(); }
  bool enabled(const char* name) { return f.find<QWidget>(name)->isEnabled(); }
  // After a run, the start button and TBExcel are enabled again and the form no longer reports
  // converting, which shows the run's lock was released.
  void expectUnlocked(const char* start) {
    EXPECT_TRUE(enabled(start));
    EXPECT_TRUE(f.find<QWidget>("TBExcel")->isEnabled());
    EXPECT_FALSE(f.form->converting());
  }
  std::string status() const { return f.form->statusBar1()->panelText(0).toStdString(); }
  // Each recorded message box's text followed by a newline; empty when no box appeared.
  std::string boxes() const {
    std::string all;
    for (const auto& box : f.boxes.shown) all += box.text.toStdString() + "\n";
    return all;
  }

  // Members are built in declared order: the private bus exists before the form and the bus loop,
  // and is torn down after them.
  gw::testing::PrivateBus bus;
  FormFixture f;
  std::unique_ptr<widgets::QtBusLoop> loop = widgets::callRunningPrograms();
};

TEST_F(LiveWindow, ExcelToCadFromItsButtonDrawsWhatTheFileRunDraws) {
  // The CAD program answers its two picks with fixed points, and the sheet program opens with
  // B3:C7 selected. The file run, given the same range and picks, must produce the same drawing.
  auto cad = startCad({"--pick", "0,100", "--pick", "200,0", "--no-mouse"});
  auto sheet = startSheet({kSamples + "/materials.xlsx", "--select", "B3:C7"});
  click("DRBExcel");
  // No message box means the run ended without error.
  EXPECT_EQ(boxes(), "");
  expectUnlocked("DRBExcel");
  saveDrawing(path("live.dxf"));
  ASSERT_EQ(
      runToEnd({GW_CLI, "excel2cad", "--sheet", kSamples + "/materials.xlsx", "--range", "B3:C7",
                "--out", path("file.dxf"), "--pick", "0,100", "--pick", "200,0", "--quiet"}),
      0);
  expectSameDocument(path("live.dxf"), path("file.dxf"));
}

TEST_F(LiveWindow, CadToExcelFromItsButtonWritesWhatTheFileRunWrites) {
  auto cad =
      startCad({kSamples + "/survey.dxf", "--pick", "0,110", "--pick", "130,60", "--no-mouse"});
  auto sheet = startSheet({});
  click("DRBCAD");
  EXPECT_EQ(boxes(), "");
  expectUnlocked("DRBCAD");
  getActiveObject("Excel.Application").get("ActiveWorkbook").call("SaveAs", {path("live.xlsx")});
  ASSERT_EQ(runToEnd({GW_CLI, "cad2excel", "--drawing", kSamples + "/survey.dxf", "--out",
                      path("file.xlsx"), "--pick", "0,110", "--pick", "130,60", "--quiet"}),
            0);
  expectSameDocument(path("live.xlsx"), path("file.xlsx"));
}

TEST_F(LiveWindow, WordToCadFromItsButtonLaysOutWhatTheFileRunLaysOut) {
  auto cad = startCad({"--pick", "0,50", "--pick", "120,0", "--no-mouse"});
  auto word = startWord({kSamples + "/site-notes.txt", "--select", "5:60"});
  click("DRBWord");
  EXPECT_EQ(boxes(), "");
  expectUnlocked("DRBWord");
  saveDrawing(path("live.dxf"));
  ASSERT_EQ(
      runToEnd({GW_CLI, "word2cad", "--text", kSamples + "/site-notes.txt", "--select", "5:60",
                "--out", path("file.dxf"), "--pick", "0,50", "--pick", "120,0", "--quiet"}),
      0);
  expectSameDocument(path("live.dxf"), path("file.dxf"));
}

TEST_F(LiveWindow, CancelWhileAPickWaitsEndsThePickInTheCadProgramAndTheRun) {
  auto cad = startCad({});  // its picks wait for a click that never comes
  auto sheet = startSheet({kSamples + "/materials.xlsx"});
  // Both directions run against the same two programs, so the first pass must leave them ready for
  // the second.
  for (const char* start : {"DRBExcel", "DRBCAD"}) {
    f.form->setStatusText("完成制表.");  // an earlier run's
    // Each start button has its own cancel button.
    const char* cancel = std::string(start) == "DRBExcel" ? "DRBCanExcel" : "DRBCanCAD";
    std::string statusWhileWaiting;
    QTimer during;
    QObject::connect(&during, &QTimer::timeout, [&] {
      // The run waits for the pick in the other program: the window's timers run, and its
      // Cancel button, enabled by the run's lock, is served.
      if (!enabled(cancel)) return;
      statusWhileWaiting = status();
      click(cancel);
      during.stop();
    });
    // Fires every 20 ms. It runs only because click() serves the event loop while the pick waits.
    during.start(20);
    click(start);
    during.stop();

    // Read at the moment of cancelling, before the run replaces it. The earlier text set above
    // keeps a stale status from passing.
    EXPECT_EQ(statusWhileWaiting, "请选择左上角：") << start;
    EXPECT_EQ(boxes(), "") << start;
    EXPECT_EQ(status(), "已取消，未制表.") << start;
    expectUnlocked(start);
    // Expecting "free" checks that the cancel ended the pick in the CAD program as well as in the
    // window.
    EXPECT_EQ(cadPickState(), "free") << start;
  }
}

TEST_F(LiveWindow, ACadProgramKilledWhileAPickWaitsEndsTheRunClearly) {
  auto cad = startCad({});
  auto sheet = startSheet({kSamples + "/materials.xlsx"});
  QTimer during;
  QObject::connect(&during, &QTimer::timeout, [&] {
    if (!enabled("DRBCanExcel")) return;
    // Killed while the pick waits, the CAD program can neither answer nor clean up.
    cad->kill(SIGKILL);
    during.stop();
  });
  during.start(20);
  click("DRBExcel");
  during.stop();
  // One box names Application.Update, while the status names Utility.GetPoint, the call that was
  // waiting; both carry the same gone-program message.
  ASSERT_EQ(f.boxes.shown.size(), 1u);
  EXPECT_EQ(f.boxes.shown[0].text.toStdString(),
            "The program serving AutoCAD.Application has gone: Application.Update cannot be "
            "called");
  EXPECT_EQ(status(),
            "未制表: The program serving AutoCAD.Application has gone: Utility.GetPoint cannot "
            "be called");
  expectUnlocked("DRBExcel");
}

TEST_F(LiveWindow, APickAbortedInTheCadProgramEndsTheRunQuietly) {
  auto cad = startCad({"--no-mouse"});  // every pick aborted, as by Escape
  auto sheet = startSheet({kSamples + "/materials.xlsx"});
  click("DRBExcel");
  EXPECT_EQ(boxes(), "");
  expectUnlocked("DRBExcel");
  // Model space is still empty: nothing was drawn after the aborted pick.
  EXPECT_EQ(getActiveObject("AutoCAD.Application")
                .get("ActiveDocument")
                .get("ModelSpace")
                .get("Count")
                .toInt32(),
            0);
}

TEST_F(LiveWindow, AProgramThatExitsWhileItsObjectIsHeldLeavesAClearErrorAndNoHang) {
  auto sheet = startSheet({kSamples + "/materials.xlsx"});
  // The Range object is held across the program's end, so the later call goes to a program that no
  // longer exists.
  Variant range = getActiveObject("Excel.Application").get("ActiveSheet").get("Range", {"B3"});
  EXPECT_EQ(range.get("Value").toUtf8(), "名称");
  sheet->kill(SIGTERM);
  // Waiting for the exit ensures the call below cannot reach the program before it ends.
  ASSERT_TRUE(sheet->wait(std::chrono::seconds(20)));
  try {
    // Must raise AutomationError naming the program and the call, instead of hanging.
    range.get("Value");
    ADD_FAILURE() << "the object answered after its program ended";
  } catch (const AutomationError& e) {
    EXPECT_EQ(std::string(e.what()),
              "The program serving Excel.Application has gone: Range.Value cannot be called");
  }
  // A program started again is found afresh.
  sheet = startSheet({});
  EXPECT_EQ(getActiveObject("Excel.Application").get("ActiveSheet").get("Name").toUtf8(), "Sheet1");
}

// Nothing serves AutoCAD.Application on this bus, so the run stops with a single box and releases
// its lock.
TEST_F(LiveWindow, WithoutTheCadProgramTheWindowSaysToStartIt) {
  auto sheet = startSheet({kSamples + "/materials.xlsx"});
  click("DRBExcel");
  EXPECT_EQ(boxes(), "ACAD错误，你必须启动它！\n");
  expectUnlocked("DRBExcel");
}

}  // namespace
}  // namespace gw::app
