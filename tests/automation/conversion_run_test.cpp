/*
 * Tests runConversion and the attach functions it relies on, against applications registered in
 * the running object table under chosen ProgIDs. An attach looks for the CAD program, spreadsheet
 * or word processor under its own ProgIDs, then under compatible programs' ProgIDs, and fills
 * RunState. A run then checks that the applications are present and locks the window: commands are
 * disabled and the cancel button enabled. It asks the CAD program for two corners, calls the body
 * with the rectangle, and restores the window and releases references whether the body returns, is
 * cancelled or throws. RecordingPort turns every window action into an event string, so whole
 * sequences can be compared.
 */
#include "automation/conversion_run.h"

#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "automation/product_notice.h"
#include "platform/ascii_case.h"
#include "platform/automation.h"
#include "platform/call_wait.h"
#include "platform/text.h"
#include "standins/cad/application.h"
#include "standins/sheet/application.h"
#include "standins/word/word_application.h"
#include "tests/support/recording_port.h"

namespace gw::automation {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The running applications of one test, registered under chosen ProgIDs and revoked after it.
class FrameTest : public ::testing::Test {
 protected:
  // Every registration is revoked when the test ends, so an object left running by one test cannot
  // be attached by the next.
  ~FrameTest() override { runningObjects().revokeAll(); }

  std::shared_ptr<cad::Application> startCad(std::string_view progId = "AutoCAD.Application") {
    auto app = cad::Application::create();
    cad::registerRunning(app, progId);
    return app;
  }
  std::shared_ptr<sheet::Application> startExcel(std::string_view progId = "Excel.Application") {
    auto app = sheet::Application::create();
    app->registerAs(progId);
    return app;
  }

  // Runs a conversion whose steps leave marks in the port's event list.
  void run(Conversion conversion, ConversionSteps steps = {}) {
    // A default body only stores the rectangle in picked, so a test that passes no steps can still
    // see what was picked.
    if (!steps.body) steps.body = [this](const PickedRectangle& r) { picked = r; };
    runConversion(conversion, state, port, steps);
  }

  // state outlives each run within a test, which lets a test check what a run leaves behind, such
  // as the cancel flag or released references.
  RunState state;
  gw::testing::RecordingPort port;
  PickedRectangle picked;
};

// Suffixes 12 to 30 and the bare ProgID are found; 11 and 31 are not. Each case uses a fresh
// RunState and revokes its registration afterwards, so only that case's ProgID is running.
TEST_F(FrameTest, CadAttachTriesTheVersionSuffixesTwelveToThirty) {
  struct Case {
    const char* progId;
    bool found;
  };
  for (Case c : {Case{"AutoCAD.Application", true},
                 {"AutoCAD.Application.12", true},
                 {"AutoCAD.Application.16", true},
                 {"AutoCAD.Application.30", true},
                 {"AutoCAD.Application.11", false},
                 {"AutoCAD.Application.31", false}}) {
    auto cad = startCad(c.progId);
    RunState fresh;
    EXPECT_EQ(attachCad(fresh), c.found) << c.progId;
    if (c.found) {
      EXPECT_EQ(fresh.cadApplication.toObject(), cad) << c.progId;
      EXPECT_EQ(fresh.cadVersion, "18.0s");
      // A successful attach also fills the model space and utility objects reached through the
      // active document.
      EXPECT_TRUE(fresh.modelSpace.isObject());
      EXPECT_TRUE(fresh.utility.isObject());
    }
    runningObjects().revokeAll();
  }
}

TEST_F(FrameTest, ExcelAttachTriesTheVersionSuffixesEightToTwentySix) {
  for (auto [progId, found] : {std::pair{"Excel.Application", true},
                               {"Excel.Application.8", true},
                               {"Excel.Application.26", true},
                               {"Excel.Application.7", false},
                               {"Excel.Application.27", false}}) {
    auto excel = startExcel(progId);
    RunState fresh;
    EXPECT_EQ(attachExcel(fresh), found) << progId;
    if (found) {
      EXPECT_EQ(fresh.excelApplication.toObject(), excel);  // its Application member
    }
    runningObjects().revokeAll();
  }
}

// The word processor is tried only under the bare ProgID, so one registered with suffix 8 is not
// found.
TEST_F(FrameTest, WordAttachMakesOneTryWithoutSuffix) {
  auto word = word::Application::create();
  word->registerAs("Word.Application.8");
  EXPECT_FALSE(attachWord(state));
  word->registerAs("Word.Application");
  EXPECT_TRUE(attachWord(state));
}

// After an application's own ProgIDs come its compatible programs', in their order; a named
// ProgID is tried alone. The attach keeps the ProgID it succeeded by.
TEST_F(FrameTest, AttachFallsBackToCompatibleProgramsOrTriesANamedProgIdAlone) {
  enum class Kind { Cad, Sheet, Word };
  struct Case {
    Kind kind;
    std::vector<const char*> running;
    const char* named;     // "" for the default order
    const char* attached;  // "" when the attach fails
  };
  // Reading the cases: ProgIDs match ignoring ASCII case but are recorded in the spelling of the
  // attach's own list. Compatible ProgIDs are tried without version suffixes, so a suffixed one is
  // not found. A program under its own ProgID wins over a compatible one. A named ProgID that is
  // not running fails even when the default one runs.
  const Case cases[] = {
      {Kind::Cad, {"ZWCAD.Application"}, "", "ZWCAD.Application"},
      {Kind::Cad, {"BricscadApp.AcadApplication", "GCAD.Application"}, "", "GCAD.Application"},
      {Kind::Cad, {"bricscadapp.acadapplication"}, "", "BricscadApp.AcadApplication"},
      {Kind::Cad, {"ZWCAD.Application", "AutoCAD.Application.30"}, "", "AutoCAD.Application.30"},
      {Kind::Cad, {"ZWCAD.Application.2", "Other.Application"}, "", ""},
      {Kind::Cad,
       {"AutoCAD.Application", "ZWCAD.Application"},
       "ZWCAD.Application",
       "ZWCAD.Application"},
      {Kind::Cad, {"AutoCAD.Application"}, "ZWCAD.Application", ""},
      {Kind::Cad, {"AutoCAD.Application.16"}, "AutoCAD.Application.16", "AutoCAD.Application.16"},
      {Kind::Sheet, {"ET.Application", "KET.Application"}, "", "KET.Application"},
      {Kind::Sheet, {"ET.Application"}, "", "ET.Application"},
      {Kind::Sheet, {"KET.Application", "Excel.Application.26"}, "", "Excel.Application.26"},
      {Kind::Sheet, {"KET.Application", "ET.Application"}, "ET.Application", "ET.Application"},
      {Kind::Sheet, {"Excel.Application"}, "KET.Application", ""},
      {Kind::Word, {"WPS.Application", "KWPS.Application"}, "", "KWPS.Application"},
      {Kind::Word, {"Word.Application.8", "WPS.Application"}, "", "WPS.Application"},
      {Kind::Word, {"Word.Application", "WPS.Application"}, "WPS.Application", "WPS.Application"},
      {Kind::Word, {"Word.Application.8"}, "", ""},
  };
  for (const Case& c : cases) {
    const std::string label = std::string(c.running.front()) + " named " + c.named;
    RunState fresh;
    Variant* reached = nullptr;
    // For the spreadsheet and the word processor the ProgID attached by lands in officeProgId;
    // only the CAD case redirects the pointer to cadProgId.
    std::string* attachedAs = &fresh.officeProgId;
    bool attached = false;
    // started keeps the registered objects in the order of running, so the index of the matching
    // ProgID picks out the object the attach should have reached.
    std::vector<ObjectRef> started;
    for (const char* progId : c.running) {
      if (c.kind == Kind::Cad) {
        started.push_back(startCad(progId));
      } else if (c.kind == Kind::Sheet) {
        started.push_back(startExcel(progId));
      } else {
        auto word = word::Application::create();
        word->registerAs(progId);
        started.push_back(word);
      }
    }
    switch (c.kind) {
      case Kind::Cad:
        fresh.namedProgIds.cad = c.named;
        attached = attachCad(fresh);
        reached = &fresh.cadApplication;
        attachedAs = &fresh.cadProgId;
        break;
      case Kind::Sheet:
        fresh.namedProgIds.spreadsheet = c.named;
        attached = attachExcel(fresh);
        reached = &fresh.excelApplication;
        break;
      case Kind::Word:
        fresh.namedProgIds.wordProcessor = c.named;
        attached = attachWord(fresh);
        reached = &fresh.wordApplication;
        break;
    }
    EXPECT_EQ(attached, *c.attached != '\0') << label;
    EXPECT_EQ(*attachedAs, c.attached) << label;
    if (attached) {
      // The object running under the ProgID it attached by (the ProgIDs differ in case only
      // where the case says so).
      const auto running = std::find_if(c.running.begin(), c.running.end(), [&](const char* id) {
        return equalIgnoringAsciiCase(std::string_view(id), std::string_view(c.attached));
      });
      ASSERT_NE(running, c.running.end()) << label;
      EXPECT_EQ(reached->toObject(), started[running - c.running.begin()]) << label;
    }
    runningObjects().revokeAll();
  }
}

// A compatible program in place of an application is told in the status panel before anything
// else; a named ProgID that does not run is answered as an application that does not.
TEST_F(FrameTest, ARunOnCompatibleProgramsSaysSoAndANamedProgIdNotRunningFailsAsToday) {
  // Both programs run only under compatible ProgIDs, so the run's first event is a status naming
  // them, the CAD one first, and the pick and body still go ahead.
  auto cad = startCad("GCAD.Application");
  startExcel("KET.Application");
  cad->picks().push(10, 100);
  cad->picks().push(60, 40);
  run(Conversion::ExcelToCad);
  ASSERT_FALSE(port.events.empty());
  EXPECT_EQ(port.events.front(), "status 兼容程序: GCAD.Application, KET.Application");
  EXPECT_EQ(picked.corner.array(), makePoint(60, 40, 0));

  // Only the spreadsheet in place of its own: told alone.
  startCad("AutoCAD.Application");
  // Now that the CAD program also runs under its own ProgID, only the spreadsheet's compatible
  // ProgID is named.
  port.events.clear();
  run(Conversion::CadToExcel);
  EXPECT_EQ(port.events.front(), "status 兼容程序: KET.Application");

  // A named ProgID that is not running gives the same message as a program that is not running at
  // all. The events are not cleared between these two runs, so the second message follows the
  // first.
  port.events.clear();
  state.namedProgIds.cad = "ZWCAD.Application";
  run(Conversion::ExcelToCad);
  EXPECT_THAT(port.events, ElementsAre("message ACAD错误，你必须启动它！"));
  state.namedProgIds.cad.clear();
  state.namedProgIds.spreadsheet = "Excel.Application";
  run(Conversion::ExcelToCad);
  EXPECT_THAT(port.events,
              ElementsAre("message ACAD错误，你必须启动它！", "message Excel错误，你必须启动它！"));
}

// Each of the four reads the attach makes is made to raise on the program under the bare ProgID.
// The attach must then move on to the next suffix and take the working program there, with its
// version.
TEST_F(FrameTest, EachOfTheFourCadReadsRaisingFailsThatTry) {
  struct Case {
    const char* className;
    const char* member;
  };
  for (Case c : {Case{"Application", "ActiveDocument"},
                 {"Document", "ModelSpace"},
                 {"Document", "Utility"},
                 {"Application", "Version"}}) {
    auto broken = startCad("AutoCAD.Application");
    broken->hooks()->raiseOn(c.className, c.member, When::always());
    auto working = startCad("AutoCAD.Application.12");
    working->setVersion("14.0");
    RunState fresh;
    ASSERT_TRUE(attachCad(fresh)) << c.member;
    EXPECT_EQ(fresh.cadApplication.toObject(), working) << c.member;
    EXPECT_EQ(fresh.cadVersion, "14.0");
    runningObjects().revokeAll();
  }
}

// The CAD program is checked first: with nothing running only its message appears. Once it runs,
// the missing spreadsheet's or word processor's message is the only event, and nothing is locked.
TEST_F(FrameTest, MissingApplicationsAreAnsweredWithTheirMessageAndNothingElse) {
  run(Conversion::ExcelToCad);
  EXPECT_THAT(port.events, ElementsAre("message ACAD错误，你必须启动它！"));

  startCad();
  port.events.clear();
  run(Conversion::ExcelToCad);
  EXPECT_THAT(port.events, ElementsAre("message Excel错误，你必须启动它！"));

  port.events.clear();
  run(Conversion::WordToCad);
  EXPECT_THAT(port.events, ElementsAre("message Word错误，你必须启动它！"));
}

TEST_F(FrameTest, ARunLocksPicksDrawsAndRestoresInOrder) {
  auto cad = startCad();
  auto excel = startExcel();
  cad->picks().push(10, 100);
  cad->picks().push(60, 40);
  cad->hooks()->runOn("Application", "Update", When::always(),
                      [&] { port.events.push_back("cad redraw"); });
  ConversionSteps steps;
  steps.beforeLock = [&] { port.events.push_back("before lock"); };
  steps.body = [&](const PickedRectangle& r) {
    picked = r;
    port.events.push_back("body");
  };
  steps.freeTemporaries = [&] { port.events.push_back("free temporaries"); };
  steps.releaseCadObjects = [&] { port.events.push_back("release cad objects"); };
  run(Conversion::ExcelToCad, steps);

  // The expected order: caption, beforeLock, slide, then the lock, which disables the commands and
  // enables the cancel button. A redraw and a foreground event precede the body. After the body
  // come a redraw, freeing temporaries, the unlock, releasing the CAD objects and a final
  // foreground event.
  EXPECT_THAT(
      port.events,
      ElementsAre(std::string("caption LabelExcel ") + kProductNotice, "before lock", "slide",
                  "enable TBExcel 0", "enable TBCAD 0", "enable TBWord 0", "enable TBGetManual 0",
                  "enable TBAbout 0", "enable TBQuit 0", "enable MFile 0", "enable DRBExcel 0",
                  "enable DRBCanExcel 1", "cad redraw", "foreground", "body", "cad redraw",
                  "free temporaries", "enable TBExcel 1", "enable TBCAD 1", "enable TBWord 1",
                  "enable TBGetManual 1", "enable TBAbout 1", "enable TBQuit 1", "enable MFile 1",
                  "enable DRBExcel 1", "enable DRBCanExcel 0", "release cad objects",
                  "foreground"));
  // The first pick becomes the origin and the second the corner, unchanged, because the corner
  // already lies right of and below the origin.
  EXPECT_EQ(picked.origin.array(), makePoint(10, 100, 0));
  EXPECT_EQ(picked.corner.array(), makePoint(60, 40, 0));
  EXPECT_THAT(cad->prompts(), ElementsAre(u"请选择左上角：", u"请选择右下角："));
  // Both application references end as the integer 0; the document references stay.
  EXPECT_EQ(state.cadApplication, Variant(std::int32_t{0}));
  EXPECT_EQ(state.excelApplication, Variant(std::int32_t{0}));
  EXPECT_TRUE(state.modelSpace.isObject());
}

// A corner is accepted only when its x is greater and its y less than the first point's. Each of
// the four refused corners and the valid one is preceded by a redraw. The prompts are one for the
// point plus five for the corner.
TEST_F(FrameTest, CornersNotStrictlyRightAndBelowAreAskedForAgainAfterARedraw) {
  auto cad = startCad();
  startExcel();
  cad->picks().push(10, 100);
  for (auto [x, y] : {std::pair{5.0, 50.0},  // left of the origin
                      {20.0, 110.0},         // above
                      {10.0, 50.0},          // level in x
                      {20.0, 100.0},         // level in y
                      {20.0, 50.0}})         // valid
    cad->picks().push(x, y);
  run(Conversion::ExcelToCad);
  EXPECT_EQ(picked.corner.array(), makePoint(20, 50, 0));
  EXPECT_EQ(cad->prompts().size(), 6u);
  for (std::size_t i = 1; i < 6; ++i) EXPECT_EQ(cad->prompts()[i], u"请选择右下角：");
  EXPECT_EQ(cad->redrawCount(), 5u + 1u);  // one before each corner, one in the restore
}

// Here the two picks are put in order, with the smaller x and larger y as origin, instead of
// asking for the corner again. The CAD side's run button ends enabled and its cancel button
// disabled.
TEST_F(FrameTest, ACadToExcelRunPutsTheCornersInOrderInsteadOfAskingAgain) {
  auto cad = startCad();
  startExcel();
  cad->picks().push(80, 10);  // lower right first
  cad->picks().push(20, 90);  // then upper left
  run(Conversion::CadToExcel);
  EXPECT_EQ(picked.origin.array(), makePoint(20, 90, 0));
  EXPECT_EQ(picked.corner.array(), makePoint(80, 10, 0));
  EXPECT_EQ(cad->prompts().size(), 2u);
  EXPECT_EQ(port.enabled["DRBCAD"], true);
  EXPECT_EQ(port.enabled["DRBCanCAD"], false);
}

TEST_F(FrameTest, AnAbortedPickRestoresWithoutAMessage) {
  // With no picks queued the pick aborts at the first point; with one queued it aborts at the
  // corner. The body never runs, no message is shown, the window is unlocked, and both the status
  // and pickFailure carry the abort reason.
  for (int picks : {0, 1}) {  // aborted at the first point or at the corner
    auto cad = startCad();
    startExcel();
    if (picks) cad->picks().push(10, 100);
    bool bodyRan = false;
    port.events.clear();
    ConversionSteps steps;
    steps.body = [&](const PickedRectangle&) { bodyRan = true; };
    EXPECT_NO_THROW(runConversion(Conversion::ExcelToCad, state, port, steps));
    EXPECT_FALSE(bodyRan);
    EXPECT_THAT(port.eventsOf("message"), IsEmpty());
    EXPECT_EQ(port.enabled["TBExcel"], true);
    EXPECT_EQ(port.enabled["DRBCanExcel"], false);
    EXPECT_EQ(port.events.back(), "foreground");
    // The status panel does not keep an earlier run's "完成制表.": it says why nothing was drawn.
    EXPECT_EQ(port.status, "未制表: User aborted the pick");
    EXPECT_EQ(state.pickFailure, "User aborted the pick");
    runningObjects().revokeAll();
  }
}

TEST_F(FrameTest, CancelWhileAPickWaitsEndsThePickAndTheRunWithoutDrawing) {
  // The hook fires on the next call of the named pick, standing for a Cancel click served while
  // that pick waits for the user.
  for (const char* waitingPick : {"GetPoint", "GetCorner"}) {
    auto cad = startCad();
    startExcel();
    cad->picks().push(10, 100);
    cad->picks().push(60, 40);
    // The pick waits for the user; meanwhile the window serves a click on Cancel.
    cad->hooks()->runOn("Utility", waitingPick, When::next(), [&] {
      // The click is followed by the thread's while-waiting hook, which the run installed. That is
      // how the waiting pick learns of the cancel and ends without an abort reason.
      DRBCanExcelClick(state);
      runWhileWaiting();
    });
    bool bodyRan = false;
    ConversionSteps steps;
    steps.body = [&](const PickedRectangle&) { bodyRan = true; };
    EXPECT_NO_THROW(runConversion(Conversion::ExcelToCad, state, port, steps)) << waitingPick;
    EXPECT_FALSE(bodyRan) << waitingPick;
    EXPECT_THAT(port.eventsOf("message"), IsEmpty());
    EXPECT_EQ(port.status, "已取消，未制表.") << waitingPick;
    EXPECT_EQ(state.pickFailure, "") << waitingPick;
    EXPECT_EQ(port.enabled["DRBExcel"], true);
    EXPECT_EQ(port.enabled["DRBCanExcel"], false);
    EXPECT_EQ(port.events.back(), "foreground");
    EXPECT_FALSE(hasWhileWaiting()) << "the run leaves the thread's hook as it found it";
    runningObjects().revokeAll();
  }
}

// An application seen through a proxy that notes the calls its caller marks as waiting for a
// person, as a proxy of another program gives only those no time limit; the objects it answers
// are seen so too.
class MarkedCallsSeen : public Dispatch {
 public:
  // Every call is forwarded to inner, and each object in an answer is wrapped in another
  // MarkedCallsSeen sharing marked. Calls on the utility object reached through the application
  // are therefore recorded too.
  MarkedCallsSeen(ObjectRef inner, std::shared_ptr<std::vector<std::string>> marked)
      : inner_(std::move(inner)), marked_(std::move(marked)) {}

  Variant invoke(InvokeKind kind, std::string_view member, std::span<Arg> args,
                 const Variant* value) override {
    return seen(inner_->invoke(kind, member, args, value));
  }
  Variant invokeWaitingForPerson(std::string_view member, std::span<Arg> args) override {
    // Only calls made through invokeWaitingForPerson are recorded, each as class name, a dot and
    // the member.
    marked_->push_back(std::string(className()) + "." + std::string(member));
    return seen(inner_->invokeWaitingForPerson(member, args));
  }
  std::string_view className() const override { return inner_->className(); }

 private:
  Variant seen(Variant answer) const {
    // Answers that are not objects pass through unchanged.
    if (!answer.isObject()) return answer;
    return Variant(ObjectRef(std::make_shared<MarkedCallsSeen>(answer.toObject(), marked_)));
  }
  ObjectRef inner_;
  std::shared_ptr<std::vector<std::string>> marked_;
};

TEST_F(FrameTest, ThePicksAndNoOtherCallsAreMarkedAsWaitingForThePerson) {
  auto cad = cad::Application::create();
  auto marked = std::make_shared<std::vector<std::string>>();
  // The wrapper itself is registered, so the attach reaches the program only through it. The three
  // picks (a point, a refused corner and the accepted corner) must be the only marked calls.
  runningObjects().registerObject("AutoCAD.Application",
                                  std::make_shared<MarkedCallsSeen>(cad, marked));
  startExcel();
  // The corner is asked for again until it lies right of and below the first point.
  cad->picks().push(10, 100);
  cad->picks().push(5, 40);
  cad->picks().push(60, 40);
  run(Conversion::ExcelToCad);
  EXPECT_THAT(*marked, ElementsAre("Utility.GetPoint", "Utility.GetCorner", "Utility.GetCorner"));
}

// Each pick's prompt reaches the port's prompts. A body that clicks Cancel ends with the cancelled
// status. A body that throws leaves the error status, and its exception reaches the caller.
TEST_F(FrameTest, EachPickIsAnnouncedWithItsPromptAndACancelledOrFailedBodySaysSo) {
  auto cad = startCad();
  startExcel();
  cad->picks().push(10, 100);
  cad->picks().push(60, 40);
  ConversionSteps steps;
  steps.body = [&](const PickedRectangle&) { DRBCanExcelClick(state); };
  runConversion(Conversion::ExcelToCad, state, port, steps);
  EXPECT_THAT(port.prompts, ElementsAre("请选择左上角：", "请选择右下角："));
  EXPECT_EQ(port.status, "已取消制表.");

  cad->picks().push(10, 100);
  cad->picks().push(60, 40);
  steps.body = [](const PickedRectangle&) { throw AutomationError("broken"); };
  EXPECT_THROW(runConversion(Conversion::ExcelToCad, state, port, steps), AutomationError);
  EXPECT_EQ(port.status, "出错，未完成制表.");
}

// A body failing inside an automation call still unlocks the window, brings it forward and zeroes
// the CAD reference, and the exception reaches the caller.
TEST_F(FrameTest, AFailureAfterThePickRestoresAndReachesTheCaller) {
  auto cad = startCad();
  startExcel();
  cad->picks().push(10, 100);
  cad->picks().push(60, 40);
  ConversionSteps steps;
  steps.body = [&](const PickedRectangle&) {
    state.modelSpace.call("AddPolyline", {SafeArray::ofDoubles({0, 0, 0})});  // too few values
  };
  EXPECT_THROW(runConversion(Conversion::ExcelToCad, state, port, steps), AutomationError);
  EXPECT_EQ(port.enabled["TBExcel"], true);
  EXPECT_EQ(port.enabled["DRBCanExcel"], false);
  EXPECT_EQ(port.events.back(), "foreground");
  EXPECT_EQ(state.cadApplication, Variant(std::int32_t{0}));
}

// A step failing before the lock produces no enable or slide events, yet both application
// references are still set to the integer 0.
TEST_F(FrameTest, AFailureBeforeTheLockReleasesTheReferencesOnly) {
  startCad();
  startExcel();
  ConversionSteps steps;
  steps.beforeLock = [] { throw AutomationError("'x' is not a valid floating point value"); };
  EXPECT_THROW(runConversion(Conversion::ExcelToCad, state, port, steps), AutomationError);
  EXPECT_THAT(port.eventsOf("enable"), IsEmpty());
  EXPECT_THAT(port.eventsOf("slide"), IsEmpty());
  EXPECT_EQ(state.cadApplication, Variant(std::int32_t{0}));
  EXPECT_EQ(state.excelApplication, Variant(std::int32_t{0}));
}

// With restoreAfterBeforeLock set, the restore runs even though beforeLock threw: the CAD objects
// are released, the CAD program is redrawn once, and the foreground event comes last.
TEST_F(FrameTest, ARestoreCoveringTheStepBeforeTheLockRunsItWhenThatStepFails) {
  auto cad = startCad();
  startExcel();
  bool released = false;
  ConversionSteps steps;
  steps.beforeLock = [] { throw AutomationError("selection sets unavailable"); };
  steps.restoreAfterBeforeLock = true;
  steps.releaseCadObjects = [&] { released = true; };
  EXPECT_THROW(runConversion(Conversion::CadToExcel, state, port, steps), AutomationError);
  EXPECT_TRUE(released);
  EXPECT_EQ(cad->redrawCount(), 1u);
  EXPECT_EQ(port.events.back(), "foreground");
}

TEST_F(FrameTest, AFailingRedrawStillUnlocksTheWindow) {
  auto cad = startCad();
  startExcel();
  cad->picks().push(10, 100);
  cad->picks().push(60, 40);
  ConversionSteps steps;
  steps.body = [&](const PickedRectangle&) {
    // The raise is installed from inside the body, so the redraw before the body succeeds and only
    // the restore's redraw fails.
    cad->hooks()->raiseOn("Application", "Update", When::always(), "the CAD program has closed");
  };
  EXPECT_THROW(runConversion(Conversion::ExcelToCad, state, port, steps), AutomationError);
  EXPECT_EQ(port.enabled["TBExcel"], true);
  EXPECT_EQ(port.enabled["DRBCanExcel"], false);
  EXPECT_EQ(port.events.back(), "foreground");
}

// A release step that throws still lets the foreground step run and the CAD reference be zeroed,
// and its exception reaches the caller.
TEST_F(FrameTest, AFailingReleaseOfCadObjectsStillBringsTheWindowBack) {
  auto cad = startCad();
  startExcel();
  cad->picks().push(10, 100);
  cad->picks().push(60, 40);
  ConversionSteps steps;
  steps.releaseCadObjects = [] { throw AutomationError("the selection set is gone"); };
  EXPECT_THROW(runConversion(Conversion::ExcelToCad, state, port, steps), AutomationError);
  EXPECT_EQ(port.events.back(), "foreground");
  EXPECT_EQ(state.cadApplication, Variant(std::int32_t{0}));
}

// The run clears cancelFlag before the body, so a flag left by an earlier run cannot cancel this
// one. A cancel during the body sets it to 1, and it stays 1 after the run.
TEST_F(FrameTest, TheCancelFlagIsClearedAtTheStartAndStaysSetAfterACancelledRun) {
  auto cad = startCad();
  startExcel();
  cad->picks().push(10, 100);
  cad->picks().push(60, 40);
  state.cancelFlag = 1;  // left over from an earlier cancelled run
  std::uint8_t seenByBody = 9;
  ConversionSteps steps;
  steps.body = [&](const PickedRectangle&) {
    seenByBody = state.cancelFlag;
    DRBCanExcelClick(state);  // Cancel pressed while the body runs
  };
  runConversion(Conversion::ExcelToCad, state, port, steps);
  EXPECT_EQ(seenByBody, 0);
  EXPECT_EQ(state.cancelFlag, 1);
  EXPECT_EQ(port.enabled["DRBCanExcel"], false);
  EXPECT_EQ(port.enabled["DRBExcel"], true);
}

// Unlike the CAD and spreadsheet references, which end as the integer 0, the word processor
// reference ends empty. The body still sees it as an object, and the Word-side buttons end with
// run enabled and cancel disabled.
TEST_F(FrameTest, AWordRunReleasesTheWordReference) {
  auto cad = startCad();
  auto word = word::Application::create();
  word->registerAs("Word.Application");
  cad->picks().push(0, 10);
  cad->picks().push(10, 0);
  bool bodySawWord = false;
  ConversionSteps steps;
  steps.body = [&](const PickedRectangle&) { bodySawWord = state.wordApplication.isObject(); };
  runConversion(Conversion::WordToCad, state, port, steps);
  EXPECT_TRUE(bodySawWord);
  EXPECT_TRUE(state.wordApplication.isEmpty());
  EXPECT_EQ(port.enabled["DRBWord"], true);
  EXPECT_EQ(port.enabled["DRBCanWord"], false);
}

}  // namespace
}  // namespace gw::automation
