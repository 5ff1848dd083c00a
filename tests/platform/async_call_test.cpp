/*
 * Tests invokeAsync on two objects: Plain, an AutoObject whose members answer during the call, and
 * Later, which keeps the completion until the test runs it. For Plain the completion must have run
 * before invokeAsync returns, with a value, an output argument or a failure. For Later it must
 * wait until the kept completion is called, and an exception thrown by the completion must leave
 * invokeAsync.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/async_call.h"
#include "platform/automation_object.h"

namespace gw {
namespace {

// An object that answers at once: a value, an output argument, or a raise.
class Plain : public AutoObject<Plain> {
 public:
  static constexpr std::string_view kClassName = "Plain";
  static std::shared_ptr<Plain> create() {
    return std::shared_ptr<Plain>(new Plain(std::make_shared<CallHooks>()));
  }
  static const MemberTable<Plain>& members() {
    static const MemberTable<Plain> table = [] {
      MemberTable<Plain> t;
      // Doubles the required argument N as an int32: 21 gives 42.
      t.method("Twice",
               [](Plain&, const CallArgs& a) { return Variant(2 * a.required(0, "N").toInt32()); });
      t.method("Halves", [](Plain&, const CallArgs& a) {
        // Writes 1 into output argument 0 and returns true, so both the outcome and the caller's
        // variable can be checked.
        a.output(0, "Low") = Variant(std::int32_t{1});
        return Variant(true);
      });
      return t;
    }();
    return table;
  }

 private:
  // Private, so a Plain is only made by create, inside a shared_ptr.
  explicit Plain(std::shared_ptr<CallHooks> hooks) : AutoObject(std::move(hooks)) {}
};

// An object whose Wait member answers when the test says so.
class Later : public Dispatch, public AsyncDispatch {
 public:
  Variant invoke(InvokeKind, std::string_view, std::span<Arg>, const Variant*) override {
    // Always throws, so the second test only passes when invokeAsync goes through invokeAsync
    // below.
    throw AutomationError("Wait cannot answer at once");
  }
  std::string_view className() const override { return "Later"; }
  void invokeAsync(InvokeKind, std::string_view, std::span<Arg>, const Variant*,
                   CallDone done) override {
    pending = std::move(done);
  }
  CallDone pending;
};

TEST(AsyncCall, AnObjectWithoutLaterAnswersCompletesBeforeTheCallReturns) {
  auto plain = Plain::create();
  std::vector<std::optional<CallOutcome>> seen(3);

  std::vector<Arg> twice{Arg(21)};
  // The member is registered as Twice; the expected 42 shows the lookup ignores case.
  invokeAsync(*plain, InvokeKind::Call, "twice", twice, nullptr,
              [&](CallOutcome o) { seen[0] = o; });
  Variant low;
  std::vector<Arg> halves{byRef(low)};
  invokeAsync(*plain, InvokeKind::Call, "Halves", halves, nullptr,
              [&](CallOutcome o) { seen[1] = o; });
  // An unknown member does not throw from invokeAsync; the failure arrives in the outcome and is
  // raised by get.
  invokeAsync(*plain, InvokeKind::Call, "Missing", {}, nullptr,
              [&](CallOutcome o) { seen[2] = o; });

  ASSERT_TRUE(seen[0] && seen[1] && seen[2]);
  EXPECT_EQ(seen[0]->get().toInt32(), 42);
  EXPECT_TRUE(seen[1]->get().toBool());
  EXPECT_EQ(low.toInt32(), 1);
  EXPECT_TRUE(seen[2]->failed());
  EXPECT_THROW(seen[2]->get(), AutomationError);
}

TEST(AsyncCall, AnObjectThatAnswersLaterGetsTheCompletion) {
  Later later;
  std::optional<CallOutcome> seen;
  invokeAsync(later, InvokeKind::Call, "Wait", {}, nullptr, [&](CallOutcome o) { seen = o; });
  // Nothing is seen until the test runs the kept completion.
  EXPECT_FALSE(seen);
  ASSERT_TRUE(later.pending);
  later.pending(CallOutcome{Variant("done"), nullptr});
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->get().toUtf8(), "done");
}

TEST(AsyncCall, AnErrorOfTheCompletionItselfReachesTheCaller) {
  auto plain = Plain::create();
  std::vector<Arg> twice{Arg(1)};
  int calls = 0;
  EXPECT_THROW(invokeAsync(*plain, InvokeKind::Call, "Twice", twice, nullptr,
                           [&](CallOutcome) {
                             ++calls;
                             throw std::runtime_error("reply failed");
                           }),
               std::runtime_error);
  // The completion ran once, with no second call for its own failure.
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace gw
