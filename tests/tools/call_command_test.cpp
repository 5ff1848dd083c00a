// gridwell-cli call: arguments as the command line gives them, answers as printed, and exit
// statuses, on an object of the test's own process (the lookup is getActiveObject's).
#include "tools/cli/call_command.h"

#include <gtest/gtest.h>

#include "cli_fixture.h"
#include "platform/automation.h"
#include "standins/cad/application.h"

namespace gw::cli::test {
namespace {

// Whole numbers that fit 32 bits become int32. 2147483648 is one past that range, so it becomes a
// double. A leading space, trailing letters, "nan", an overflowing exponent and a doubled sign all
// leave the argument as text.
TEST(CallArgument, NumbersAreNumbersAndTheRestIsText) {
  const std::pair<const char*, Variant> cases[] = {
      {"12", Variant(std::int32_t{12})},
      {"-7", Variant(std::int32_t{-7})},
      {"+3", Variant(std::int32_t{3})},
      {"2147483648", Variant(2147483648.0)},
      {"0.5", Variant(0.5)},
      {"1e3", Variant(1000.0)},
      {"-2.5e-1", Variant(-0.25)},
      {"", Variant("")},
      {"12px", Variant("12px")},
      {" 12", Variant(" 12")},
      {"nan", Variant("nan")},
      {"1e999", Variant("1e999")},
      {"/tmp/out.dxf", Variant("/tmp/out.dxf")},
      {"+-1", Variant("+-1")},
  };
  // The message repeats what callArgument gave, since a mismatch of Variant types alone would
  // otherwise be hard to read.
  for (const auto& [text, expected] : cases)
    EXPECT_EQ(callArgument(text), expected)
        << "'" << text << "' gave " << callArgument(text).describe();
}

// Empty shows as nothing and booleans as True. Doubles show their shortest round-trip text, as in
// 0.30000000000000004. An object shows as "Application", a null reference as "Nothing" and a point
// as three coordinates. Array elements are joined with ", ", and a point inside an array is put in
// parentheses.
TEST(CallAnswer, ShownAsAPersonReadsIt) {
  auto cad = cad::Application::create();
  const std::pair<Variant, const char*> cases[] = {
      {Variant(), ""},
      {Variant(true), "True"},
      {Variant(std::int16_t{-3}), "-3"},
      {Variant(2.5), "2.5"},
      {Variant(0.1 + 0.2), "0.30000000000000004"},
      {Variant("材料 text"), "材料 text"},
      {Variant(ObjectRef(cad)), "Application"},
      {Variant(ObjectRef()), "Nothing"},
      {Variant(makePoint(1, 2.5)), "1, 2.5, 0"},
      {Variant(SafeArray::ofVariants({Variant("a"), Variant(makePoint(0, 1))}, 1)), "a, (0, 1, 0)"},
  };
  for (const auto& [answer, shown] : cases)
    EXPECT_EQ(shownAnswer(answer), shown) << answer.describe();
}

class CallCommand : public CliTest {
 protected:
  void SetUp() override {
    CliTest::SetUp();
    cookie = cad::registerRunning(cad, "Gridwell.CallTest");
  }
  void TearDown() override {
    runningObjects().revoke(cookie);
    CliTest::TearDown();
  }
  std::string output() { return contents(streamsDir / "stdout"); }

  std::shared_ptr<cad::Application> cad = cad::Application::create();
  RunningObjectTable::Cookie cookie = 0;
};

// The second call is expected to end with status 1 because "0,0" reaches AddText as text where a
// point is wanted.
TEST_F(CallCommand, ReadsThePathAndCallsTheLastMemberWithItsArguments) {
  EXPECT_EQ(run({"call", "Gridwell.CallTest", "ActiveDocument.ModelSpace.Count"}), 0) << errors;
  EXPECT_EQ(output(), "0\n");
  EXPECT_EQ(
      run({"call", "gridwell.calltest", "ActiveDocument.ModelSpace.AddText", "Note", "0,0", "2.5"}),
      1)
      << "a text is no point";
  EXPECT_EQ(run({"call", "Gridwell.CallTest", "ActiveDocument.Utility"}), 0) << errors;
  EXPECT_EQ(output(), "Utility\n");
}

// Automation failures print "gridwell-cli: " and the error text, with status 1. A call with no
// member path ends with status 2.
TEST_F(CallCommand, AnAutomationErrorEndsWithItsTextAndStatusOne) {
  EXPECT_EQ(run({"call", "Gridwell.CallTest", "ActiveDocument.Nothing"}), 1);
  EXPECT_EQ(errors, "gridwell-cli: Unknown name: Document has no member 'Nothing'\n");
  EXPECT_EQ(run({"call", "Gridwell.NotRunning", "Name"}), 1);
  EXPECT_EQ(errors,
            "gridwell-cli: Operation unavailable: no running object is registered as "
            "'Gridwell.NotRunning'\n");
  EXPECT_EQ(run({"call", "Gridwell.CallTest"}), 2);
}

}  // namespace
}  // namespace gw::cli::test
