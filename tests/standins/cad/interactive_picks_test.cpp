// Picks answered later by the person at the window, through the asynchronous form of a call.
#include <optional>
#include <string>
#include <vector>

#include "cad_fixture.h"
#include "platform/async_call.h"
#include "platform/caller_watch.h"
#include "standins/cad/interactive_picks.h"

namespace gw::cad::testing {
namespace {

// Records what the window would be told.
struct PickLog : InteractivePicks::Observer {
  // Logs "wait <kind>" when a pick starts waiting, and "point <x><kind>" or "abort <kind>" when it
  // ends; there is no space after x, so entries read like "point 1.000000point".
  void pickWaiting(const PickRequest& r) override { lines.push_back("wait " + text(r)); }
  void pickEnded(const PickRequest& r, const std::optional<Point3>& p) override {
    // std::to_string prints a double with six decimals, hence 1.000000.
    lines.push_back((p ? "point " + std::to_string(p->x) : std::string("abort ")) + text(r));
  }
  static std::string text(const PickRequest& r) {
    return r.kind == PickRequest::Kind::Corner ? "corner" : "point";
  }
  std::vector<std::string> lines;
};

class InteractivePicksTest : public CadTest {
 protected:
  // The pick source and its observer are installed before any test asks, so every pick in these
  // tests goes through `picks` unless a test swaps it.
  InteractivePicksTest() {
    app->usePickSource(picks);
    picks->setObserver(&log);
  }

  // Starts a pick through the asynchronous call; the outcome lands in `outcome`.
  void ask(const char* member, std::vector<Arg> args) {
    outcome.reset();
    args_ = std::move(args);
    // When a given point answers the pick at once, the completion runs and sets outcome before ask
    // returns.
    invokeAsync(*utility.toObject(), InvokeKind::Call, member, args_, nullptr,
                [this](CallOutcome o) { outcome = std::move(o); });
  }

  std::shared_ptr<InteractivePicks> picks = std::make_shared<InteractivePicks>();
  PickLog log;
  Variant utility = doc.get("Utility");
  std::optional<CallOutcome> outcome;

 private:
  std::vector<Arg> args_;
};

// A given point answers at once and is logged as ended with no wait entry; the next pick finds
// none left and waits, exposing its kind, base and prompt. The app records both prompts, including
// the one answered at once.
TEST_F(InteractivePicksTest, GivenPointsAnswerFirstThenThePickWaitsForTheClick) {
  picks->give({1, 2, 0});
  ask("GetPoint", {Omitted, u"请选择左上角："});
  ASSERT_TRUE(outcome);
  EXPECT_EQ(pointOf(outcome->get()), (Point3{1, 2, 0}));

  ask("GetCorner", {point(1, 2), u"请选择右下角："});
  EXPECT_FALSE(outcome) << "no point left: the pick waits";
  ASSERT_TRUE(picks->waiting());
  EXPECT_EQ(picks->waiting()->kind, PickRequest::Kind::Corner);
  EXPECT_EQ(picks->waiting()->base, (Point3{1, 2, 0}));
  EXPECT_EQ(picks->waiting()->prompt, u"请选择右下角：");

  // answer returns true only while a pick waits; the second answer finds none.
  EXPECT_TRUE(picks->answer({30, -4, 0}));
  ASSERT_TRUE(outcome);
  EXPECT_EQ(pointOf(outcome->get()), (Point3{30, -4, 0}));
  EXPECT_FALSE(picks->waiting());
  EXPECT_FALSE(picks->answer({0, 0, 0})) << "nothing waits any more";
  EXPECT_EQ(log.lines, (std::vector<std::string>{"point 1.000000point", "wait corner",
                                                 "point 30.000000corner"}));
  EXPECT_EQ(app->prompts(), (std::vector<std::u16string>{u"请选择左上角：", u"请选择右下角："}));
}

// abort returns true for the waiting pick and fails its call with the same message an aborted
// scripted pick gives.
TEST_F(InteractivePicksTest, EscapeRaisesTheSameErrorAsAnAbortedScriptedPick) {
  ask("GetPoint", {Omitted, "first"});
  EXPECT_TRUE(picks->abort());
  ASSERT_TRUE(outcome && outcome->failed());
  try {
    outcome->get();
    FAIL();
  } catch (const AutomationError& e) {
    EXPECT_EQ(std::string(e.what()), kPickAbortedMessage);
  }
  EXPECT_EQ(log.lines.back(), "abort point");
}

// A pick started while a ServingCall for `watch` is active stays tied to that caller after the
// scope ends, so callerGone aborts it and frees the source.
TEST_F(InteractivePicksTest, APickWhoseCallerLeavesEndsAsAbortedAndTheNextCallerMayPick) {
  auto watch = std::make_shared<CallerWatch>();
  {
    ServingCall serving(watch);
    ask("GetPoint", {Omitted, "first"});
  }
  ASSERT_TRUE(picks->waiting());
  watch->callerGone();
  ASSERT_TRUE(outcome && outcome->failed());
  EXPECT_FALSE(picks->waiting());
  EXPECT_EQ(log.lines.back(), "abort point");

  // A pick answered before its caller leaves is not touched by the leave.
  auto next = std::make_shared<CallerWatch>();
  {
    ServingCall serving(next);
    ask("GetPoint", {});
  }
  EXPECT_TRUE(picks->answer({3, 4, 0}));
  ask("GetPoint", {});  // an in-process caller's pick waits on
  next->callerGone();
  EXPECT_TRUE(picks->waiting());
}

// Turning the mouse off fails the waiting pick; given points still answer, even a plain call, but
// past them both the plain and the asynchronous form fail without waiting.
TEST_F(InteractivePicksTest, WithoutTheMouseAPickPastTheGivenPointsAbortsAtOnce) {
  ask("GetPoint", {});
  picks->setMouse(false);  // aborts the waiting pick too
  ASSERT_TRUE(outcome && outcome->failed());

  picks->give({5, 5, 0});
  EXPECT_EQ(pointOf(utility.call("GetPoint")), (Point3{5, 5, 0}));
  EXPECT_THROW(utility.call("GetPoint"), AutomationError);
  ask("GetCorner", {point(0, 0)});
  ASSERT_TRUE(outcome && outcome->failed());
  EXPECT_FALSE(picks->waiting());
}

// A plain call cannot wait for a click, so it fails with kPickWaitsMessage. While one pick waits,
// a second asynchronous pick fails at once and the first is left waiting.
TEST_F(InteractivePicksTest, CallersThatCannotWaitAndSecondPicksGetAClearError) {
  try {
    utility.call("GetPoint");
    FAIL();
  } catch (const AutomationError& e) {
    EXPECT_EQ(std::string(e.what()), kPickWaitsMessage);
  }
  ask("GetPoint", {});
  // Copied before the next ask clears outcome.
  std::optional<CallOutcome> first = outcome;
  EXPECT_FALSE(first);
  ask("GetCorner", {point(0, 0)});
  ASSERT_TRUE(outcome && outcome->failed());
  EXPECT_THROW(outcome->get(), AutomationError);
  EXPECT_TRUE(picks->waiting()) << "the first pick still waits";
  EXPECT_EQ(picks->waiting()->kind, PickRequest::Kind::Point);
}

// The first completion starts the second pick from inside itself. `second` lives outside the
// lambda so its arguments stay alive while GetCorner waits, and `got` is captured by reference for
// both completions.
TEST_F(InteractivePicksTest, AnswerCanAskForTheNextPickFromItsCompletion) {
  std::vector<Point3> got;
  std::vector<Arg> first{Omitted, Arg("upper left")};
  std::vector<Arg> second;
  invokeAsync(*utility.toObject(), InvokeKind::Call, "GetPoint", first, nullptr,
              [&](CallOutcome o) {
                Variant origin = o.get();
                got.push_back(pointOf(origin));
                second = {Arg(origin), Arg("lower right")};
                invokeAsync(*utility.toObject(), InvokeKind::Call, "GetCorner", second, nullptr,
                            [&](CallOutcome c) { got.push_back(pointOf(c.get())); });
              });
  picks->answer({0, 10, 0});
  ASSERT_TRUE(picks->waiting());
  EXPECT_EQ(picks->waiting()->prompt, u"lower right");
  picks->answer({20, 0, 0});
  EXPECT_EQ(got, (std::vector<Point3>{{0, 10, 0}, {20, 0, 0}}));
}

TEST_F(InteractivePicksTest, PlantedFaultsAndBadArgumentsEndTheCallWithoutWaiting) {
  // The planted fault fails the next GetPoint; the lowercase "getpoint" still meets it.
  app->hooks()->raiseOn("Utility", "GetPoint", When::next(), "planted");
  ask("getpoint", {});
  ASSERT_TRUE(outcome && outcome->failed());
  ask("GetCorner", {Omitted});  // a corner needs its base point
  ASSERT_TRUE(outcome && outcome->failed());
  EXPECT_FALSE(picks->waiting());
}

TEST_F(InteractivePicksTest, TheScriptedQueueAnswersTheAsynchronousCallAtOnce) {
  // Without a pick source the app falls back to its scripted queue: one pushed point answers the
  // first call, and the empty queue fails the second at once rather than waiting.
  app->usePickSource(nullptr);
  app->picks().push(7, 8);
  ask("GetPoint", {});
  ASSERT_TRUE(outcome);
  EXPECT_EQ(pointOf(outcome->get()), (Point3{7, 8, 0}));
  ask("GetPoint", {});
  ASSERT_TRUE(outcome && outcome->failed());
}

}  // namespace
}  // namespace gw::cad::testing
