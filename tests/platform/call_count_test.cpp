#include "platform/call_count.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/application_call_counts.h"
#include "platform/automation_object.h"
#include "platform/prog_ids.h"
#include "platform/running_objects.h"

namespace gw {
namespace {

using namespace std::chrono_literals;

// A server whose objects hand out objects of their own in each way a call can (a result, an
// array, an output argument) and tell whether an object passed in is one of theirs.
class Node : public AutoObject<Node> {
 public:
  static constexpr std::string_view kClassName = "Node";
  static std::shared_ptr<Node> create(std::shared_ptr<CallHooks> hooks) {
    return std::shared_ptr<Node>(new Node(std::move(hooks)));
  }

  static const MemberTable<Node>& members() {
    static const MemberTable<Node> table = [] {
      MemberTable<Node> t;
      t.prop(
          "Value", [](Node& n, const CallArgs&) { return Variant(n.value); },
          [](Node& n, const CallArgs&, const Variant& v) { n.value = v.toInt32(); });
      t.prop("Child", [](Node& n, const CallArgs&) { return n.child(); });
      t.prop("Children", [](Node& n, const CallArgs&) {
        return Variant(SafeArray::ofVariants({n.child(), std::int32_t{7}, n.child()}, 1));
      });
      t.method("ChildInto", [](Node& n, const CallArgs& a) {
        a.output(0, "Child") = n.child();
        return Variant();
      });
      // Whether the object passed (alone, or first in an array) is this one.
      t.method("IsMe", [](Node& n, const CallArgs& a) {
        Variant other = a.required(0, "Other");
        if (other.isArray()) other = other.array().at(other.array().lowerBound());
        return Variant(other.toObject().get() == &n);
      });
      // The object last put is this one.
      t.prop(
          "Partner", [](Node& n, const CallArgs&) { return Variant(n.partnerIsMe); },
          [](Node& n, const CallArgs&, const Variant& v) {
            n.partnerIsMe = v.toObject().get() == &n;
          });
      t.method("Fail", [](Node&, const CallArgs&) -> Variant {
        throw AutomationError("the node refuses");
      });
      t.method("Wait", [](Node&, const CallArgs&) {
        std::this_thread::sleep_for(20ms);
        return Variant();
      });
      return t;
    }();
    return table;
  }

  std::int32_t value = 0;
  bool partnerIsMe = false;

 private:
  explicit Node(std::shared_ptr<CallHooks> hooks) : AutoObject(std::move(hooks)) {}
  Variant child() { return Variant(ObjectRef(create(hooks()))); }
};

class CallCountTest : public ::testing::Test {
 protected:
  std::shared_ptr<CallHooks> hooks = std::make_shared<CallHooks>();
  std::shared_ptr<Node> root = Node::create(hooks);
  std::shared_ptr<CallTally> tally = std::make_shared<CallTally>();
  Variant counted{countCallsInto(root, tally)};
};

// Every call on the root and on what it handed out, however it was handed out, reaches the
// server and counts once at the caller as it does at the server.
TEST_F(CallCountTest, CountsCallsOnEveryObjectHandedOutAsTheServerDoes) {
  counted.put("Value", std::int32_t{5});
  EXPECT_EQ(counted.get("Value").toInt32(), 5);
  EXPECT_EQ(root->value, 5);

  Variant child = counted.get("Child");
  child.put("Value", std::int32_t{2});
  EXPECT_EQ(child.get("Value").toInt32(), 2);

  Variant children = counted.get("Children");
  EXPECT_EQ(children.array().at(2).toInt32(), 7);
  EXPECT_EQ(children.array().at(3).get("Value").toInt32(), 0);

  Variant output;
  counted.call("ChildInto", {byRef(output)});
  EXPECT_EQ(output.get("Value").toInt32(), 0);
  EXPECT_EQ(output.get("Child").get("Child").get("Value").toInt32(), 0);

  EXPECT_EQ(hooks->callCount(), 12u);
  EXPECT_EQ(tally->calls(), 12u);
  EXPECT_EQ(uncounted(counted.toObject()), root);
}

// Objects passed back reach the server as its own: alone, in an array, as a put's value and
// through a by-reference argument; the by-reference argument comes back counted.
TEST_F(CallCountTest, ObjectsPassedBackReachTheServerAsItsOwn) {
  Variant child = counted.get("Child");
  EXPECT_TRUE(child.call("IsMe", {child}).toBool());
  EXPECT_FALSE(child.call("IsMe", {counted}).toBool());
  EXPECT_TRUE(counted.call("IsMe", {SafeArray::ofVariants({counted, child})}).toBool());
  counted.put("Partner", counted);
  EXPECT_TRUE(counted.get("Partner").toBool());
  Variant self = counted;
  EXPECT_TRUE(counted.call("IsMe", {byRef(self)}).toBool());
  EXPECT_EQ(self.toObject(), counted.toObject());  // still the caller's counted object

  const std::uint64_t before = tally->calls();
  self.get("Value");
  EXPECT_EQ(tally->calls(), before + 1);
}

// A call that raises counts all the same, the server's refusal or a member it does not have, and
// its error reaches the caller unchanged.
TEST_F(CallCountTest, ACallThatRaisesCountsAndRaisesAsItWould) {
  try {
    counted.call("Fail");
    ADD_FAILURE() << "no error";
  } catch (const AutomationError& e) {
    EXPECT_STREQ(e.what(), "the node refuses");
  }
  EXPECT_THROW(counted.get("NoSuchMember"), AutomationError);
  EXPECT_EQ(tally->calls(), 2u);
  EXPECT_EQ(hooks->callCount(), 1u);  // the server counts only members it has
}

// A call's time is counted; a call waiting for the person counts as a call but not its time.
TEST_F(CallCountTest, APickCountsAsACallButNotItsWait) {
  counted.call("Wait");
  EXPECT_GE(tally->timeInCalls(), 19ms);  // 20 ms slept, told by a clock of its own
  const auto timed = tally->timeInCalls();
  counted.callWaitingForPerson("Wait");
  EXPECT_EQ(tally->calls(), 2u);
  EXPECT_LT(tally->timeInCalls() - timed, 1ms);
}

// The applications reached through getActiveObject while the counts live, in a fixed order
// whatever order they were reached in, each by the ProgID it was reached by; afterwards the
// objects are handed out as they are.
TEST(ApplicationCallCountsTest, CountsEachApplicationReachedAsItWasReached) {
  auto cadHooks = std::make_shared<CallHooks>(), sheetHooks = std::make_shared<CallHooks>();
  auto cad = Node::create(cadHooks), sheet = Node::create(sheetHooks);
  auto word = Node::create(std::make_shared<CallHooks>());
  const std::string versionedCad = std::string(kCadProgId) + ".16";
  const RunningObjectTable::Cookie cookies[] = {
      runningObjects().registerObject(versionedCad, cad),
      runningObjects().registerObject(kSpreadsheetProgId, sheet),
      runningObjects().registerObject(kWordProcessorProgId, word)};
  {
    ApplicationCallCounts counting;
    Variant reachedCad = getActiveObject(versionedCad);
    reachedCad.get("Child").get("Value");
    reachedCad.call("Wait");
    getActiveObject("excel.application").put("Value", std::int32_t{1});
    getActiveObject(kWordProcessorProgId);  // reached, never called
    EXPECT_THROW(getActiveObject(std::string(kCadProgId) + ".9"), AutomationError);

    const std::vector<ApplicationCalls> counts = counting.counts();
    ASSERT_EQ(counts.size(), 2u);
    EXPECT_EQ(counts[0].progId, "excel.application");
    EXPECT_EQ(counts[0].calls, sheetHooks->callCount());
    EXPECT_EQ(counts[1].progId, versionedCad);
    EXPECT_EQ(counts[1].calls, cadHooks->callCount());
    EXPECT_EQ(counts[1].calls, 3u);
    EXPECT_GE(counts[1].timeInCalls, 19ms);
  }
  EXPECT_EQ(getActiveObject(versionedCad).toObject(), cad);
  for (auto cookie : cookies) runningObjects().revoke(cookie);
}

// A compatible program reached in place of an application counts as that application, in its
// place in the order, told by the ProgID the run last reached it by (the one its attach kept);
// one of no known application keeps its own line.
TEST(ApplicationCallCountsTest, ACompatibleProgramCountsAsTheApplicationItStandsFor) {
  auto failedCad = Node::create(std::make_shared<CallHooks>());
  auto cad = Node::create(std::make_shared<CallHooks>());
  auto sheet = Node::create(std::make_shared<CallHooks>());
  auto other = Node::create(std::make_shared<CallHooks>());
  const std::string versionedCad = std::string(kCadProgId) + ".16";
  const RunningObjectTable::Cookie cookies[] = {
      runningObjects().registerObject(versionedCad, failedCad),
      runningObjects().registerObject("ZWCAD.Application", cad),
      runningObjects().registerObject("ET.Application", sheet),
      runningObjects().registerObject("Other.Application", other)};
  {
    ApplicationCallCounts counting;
    getActiveObject("Other.Application").get("Value");
    getActiveObject(versionedCad).get("Value");  // a try that the attach gave up on
    getActiveObject("ZWCAD.Application").get("Child").get("Value");
    getActiveObject("et.application").put("Value", std::int32_t{1});

    const std::vector<ApplicationCalls> counts = counting.counts();
    ASSERT_EQ(counts.size(), 3u);
    EXPECT_EQ(counts[0].progId, "et.application");
    EXPECT_EQ(counts[0].calls, 1u);
    EXPECT_EQ(counts[1].progId, "ZWCAD.Application");
    EXPECT_EQ(counts[1].calls, 3u);
    EXPECT_EQ(counts[2].progId, "Other.Application");
    EXPECT_EQ(counts[2].calls, 1u);
  }
  for (auto cookie : cookies) runningObjects().revoke(cookie);
}

}  // namespace
}  // namespace gw
