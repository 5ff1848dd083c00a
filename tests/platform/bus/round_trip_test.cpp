// Calls across the bus, in this process: every value kind and call kind arrives as sent and
// comes back as answered, errors keep their text, object references are counted and released.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <thread>

#include "bus_fixture.h"
#include "platform/automation.h"
#include "platform/bus/remote_object.h"
#include "platform/call_wait.h"

namespace gw::bus::testing {
namespace {

using RoundTrip = BusTest;

std::u16string withNul() {
  return std::u16string(u"a\0b", 3);
}

Arg namedByRef(std::string name, Variant& target) {
  Arg a = byRef(target);
  a.name = std::move(name);
  return a;
}

TEST_F(RoundTrip, EveryValueKindArrivesAndComesBackIntact) {
  const std::u16string loneSurrogate = {u'x', char16_t(0xD800), u'y'};
  const std::vector<Variant> values = {
      Variant(),
      Variant(Omitted),
      Variant(true),
      Variant(false),
      Variant(std::int16_t{-32768}),
      Variant(std::int16_t{32767}),
      Variant(std::numeric_limits<std::int32_t>::min()),
      Variant(std::int32_t{0}),
      Variant(2.5),
      Variant(-0.0),
      Variant(1e300),
      Variant(std::numeric_limits<double>::denorm_min()),
      Variant(""),
      Variant("ASCII text"),
      Variant("材料表 ∅ 🙂"),
      Variant(withNul()),
      Variant(loneSurrogate),
      Variant(u"cell \uFDD0 text \uFFFE, \uFDEF\uFFFF"),
      Variant(u"planes 1 and 16: \U0001FFFE \U0010FFFF"),
      Variant(ObjectRef()),
      Variant(SafeArray::ofDoubles({1.5, -2.25, 0.0})),
      Variant(SafeArray::ofDoubles({}, 3)),
      Variant(SafeArray::ofInt16({-1, 0, 32767}, 1)),
      Variant(
          SafeArray::ofVariants({Variant(std::int16_t{3}), Variant("x"), Variant(),
                                 Variant(SafeArray::ofDoubles({0, 100, 0}, -5)), Variant(Omitted)},
                                -2)),
  };
  Variant p = remoteProbe();
  for (const Variant& v : values) {
    const Variant back = p.call("Echo", {v});
    ASSERT_FALSE(probe->calls.empty());
    EXPECT_EQ(probe->calls.back().args.at(0).value, v) << "arrived: " << v.describe();
    EXPECT_EQ(back, v) << "came back: " << v.describe() << " as " << back.describe();
  }
  // Signed zero and the array's bounds are kept exactly, not only equal in value.
  EXPECT_TRUE(std::signbit(p.call("Echo", {-0.0}).toDouble()));
  const Variant array = p.call("Echo", {Variant(SafeArray::ofInt16({4, 5}, -7))});
  EXPECT_EQ(array.array().lowerBound(), -7);
  EXPECT_EQ(array.array().type(), ArrayType::Int16);
}

TEST_F(RoundTrip, GetPutAndCallArriveWithTheirKindAndArguments) {
  Variant p = remoteProbe();
  p.get("Item", {std::int16_t{2}, named("Start", 3)});
  p.put("Width", {Variant("B")}, Variant(4.5));
  p.call("AddText", {Omitted, "text", named("Mode", std::int16_t{1})});

  ASSERT_GE(probe->calls.size(), 3u);
  const auto& calls = probe->calls;
  const ReceivedCall& get = calls[calls.size() - 3];
  EXPECT_EQ(get.kind, InvokeKind::Get);
  EXPECT_EQ(get.member, "Item");
  ASSERT_EQ(get.args.size(), 2u);
  EXPECT_EQ(get.args[0].value, Variant(std::int16_t{2}));
  EXPECT_EQ(get.args[1].name, "Start");
  EXPECT_EQ(get.args[1].value, Variant(std::int32_t{3}));
  EXPECT_FALSE(get.newValue);

  const ReceivedCall& put = calls[calls.size() - 2];
  EXPECT_EQ(put.kind, InvokeKind::Put);
  ASSERT_EQ(put.args.size(), 1u);
  EXPECT_EQ(put.args[0].value, Variant("B"));
  EXPECT_EQ(put.newValue, Variant(4.5));

  const ReceivedCall& call = calls.back();
  EXPECT_EQ(call.kind, InvokeKind::Call);
  ASSERT_EQ(call.args.size(), 3u);
  EXPECT_TRUE(call.args[0].value.isOmitted());
  EXPECT_EQ(call.args[2].name, "Mode");
}

TEST_F(RoundTrip, ByReferenceArgumentsAreWrittenBackPositionalFirstThenNamed) {
  Variant p = remoteProbe();
  Variant first(std::int32_t{1});
  Variant second("before");
  // Sent with the named one first: the program takes positional arguments first.
  const Variant written = p.call("Outputs", {namedByRef("b", second), byRef(first), 5});
  EXPECT_EQ(written, Variant(std::int32_t{2}));
  EXPECT_EQ(first, Variant("out-a"));
  EXPECT_EQ(second, Variant(7.5));
  const ReceivedCall& arrived = probe->calls.back();
  ASSERT_EQ(arrived.args.size(), 3u);
  EXPECT_TRUE(arrived.args[0].byReference);
  EXPECT_EQ(arrived.args[0].value, Variant(std::int32_t{1})) << "the value on entry";
  EXPECT_FALSE(arrived.args[1].byReference);
  EXPECT_TRUE(arrived.args[2].byReference);
  EXPECT_EQ(arrived.args[2].value, Variant("before"));
}

TEST_F(RoundTrip, ObjectReferencesKeepTheirIdentityBothWays) {
  Variant p = remoteProbe();
  Variant child = p.get("Child");
  ASSERT_TRUE(child.isObject());
  EXPECT_NE(dynamic_cast<RemoteObject*>(child.toObject().get()), nullptr);
  EXPECT_EQ(child.toObject()->className(), "Child");
  EXPECT_EQ(p.get("Child").toObject(), child.toObject()) << "one proxy per object";
  EXPECT_TRUE(p.call("IsChild", {child}).toBool()) << "the program gets its own object back";
  EXPECT_EQ(child.call("Echo", {"hello"}), Variant("hello"));

  const Variant inArray =
      p.call("Echo", {Variant(SafeArray::ofVariants({child, Variant(ObjectRef())}))});
  EXPECT_EQ(inArray.array().at(0).toObject(), child.toObject());
  EXPECT_FALSE(inArray.array().at(1).isObject());
  EXPECT_EQ(probe->calls.back().args[0].value.array().at(0).toObject(), probe->child());
}

TEST_F(RoundTrip, AnObjectOfTheCallerIsServedBackToTheProgram) {
  Variant p = remoteProbe();
  auto mine = std::make_shared<Probe>("CallersOwn");
  // The program calls it back (Echo answers its argument; the probe then asks nothing of it,
  // so call through the proxy the program received).
  p.call("Echo", {Variant(ObjectRef(mine))});
  const Variant received = probe->calls.back().args.at(0).value;
  ASSERT_TRUE(received.isObject());
  EXPECT_EQ(received.toObject()->className(), "CallersOwn");
  EXPECT_EQ(received.call("Echo", {42}), Variant(std::int32_t{42}));
  EXPECT_EQ(mine->calls.back().member, "Echo");

  dynamic_cast<RemoteObject&>(*p.toObject()).connection()->close();
  try {
    received.call("Echo", {43});
    FAIL() << "answered by a caller that has gone";
  } catch (const AutomationError& e) {
    EXPECT_EQ(std::string(e.what()),
              "The caller that passed the object has gone: CallersOwn.Echo cannot be called");
  }
}

TEST_F(RoundTrip, AProgramMayCallTheCallerBackWhileTheCallerWaits) {
  Variant p = remoteProbe();
  auto mine = std::make_shared<Probe>("CallersOwn");
  // The caller waits for CallBack; the program, serving it, calls the caller's object and
  // waits in turn: each side serves the other while it waits.
  EXPECT_EQ(p.call("CallBack", {Variant(ObjectRef(mine))}), Variant("called back"));
  ASSERT_EQ(mine->calls.size(), 1u);
  EXPECT_EQ(mine->calls[0].member, "Echo");
}

TEST_F(RoundTrip, AnAutomationErrorArrivesWithItsText) {
  Variant p = remoteProbe();
  try {
    p.call("Fail");
    FAIL() << "no error";
  } catch (const AutomationError& e) {
    EXPECT_STREQ(e.what(), Probe::kProbeFailure);
  }
  // A text D-Bus cannot carry in an error keeps all it can: the rest is written U+FFFD.
  try {
    p.call("Fail", {u"'A\uFDD0' is no cell: \U0001FFFF\uFFFE"});
    FAIL() << "no error";
  } catch (const AutomationError& e) {
    EXPECT_STREQ(e.what(), "'A\uFFFD' is no cell: \uFFFD\uFFFD");
  }
  EXPECT_EQ(p.call("Echo", {1}), Variant(std::int32_t{1})) << "the connection goes on";
}

TEST_F(RoundTrip, ALaterAnswerArrivesWhileTheCallerKeepsTurning) {
  Variant p = remoteProbe();
  int turns = 0;
  ScopedWhileWaiting hook([&] {
    // Taken out of the probe as it answers: the answer holds the call, which holds the probe.
    if (++turns == 3 && probe->later)
      std::exchange(probe->later, nullptr)(CallOutcome{Variant("done"), nullptr});
  });
  EXPECT_EQ(p.call("Later"), Variant("done"));
  EXPECT_GE(turns, 3);
}

TEST_F(RoundTrip, OrdinaryCallsHaveATimeLimitAndCallsMarkedAsWaitingForAPersonHaveNone) {
  Variant p = remoteProbe();
  setCallTimeout(300'000);
  // The caller's mark decides, not the member's name: a pick called as an ordinary call has the
  // limit too.
  for (const char* member : {"Later", "GetPoint"}) {
    try {
      p.call(member);
      ADD_FAILURE() << "no time limit for " << member;
    } catch (const AutomationError& e) {
      EXPECT_EQ(std::string(e.what()), "Gridwell.Probe did not answer Probe." +
                                           std::string(member) + " within 0.3 seconds");
    }
  }
  const auto start = std::chrono::steady_clock::now();
  ScopedWhileWaiting hook([&] {
    if (std::chrono::steady_clock::now() - start > std::chrono::milliseconds(900) && probe->later)
      std::exchange(probe->later,
                    nullptr)(CallOutcome{Variant(SafeArray::ofDoubles({1, 2, 0})), nullptr});
  });
  EXPECT_EQ(p.callWaitingForPerson("Later").array().toDoubles(), (std::vector<double>{1, 2, 0}));
  setCallTimeout(120'000'000);
}

TEST_F(RoundTrip, ReferencesAreReleasedWhenTheProxiesGo) {
  Variant p = remoteProbe();
  Variant child = p.get("Child");
  p.get("Child");  // received twice, released as one proxy
  EXPECT_EQ(server->exportedCount(), 2u);
  child = Variant();
  EXPECT_TRUE(turnUntil([&] { return server->exportedCount() == 1; }));
  p = Variant();
  EXPECT_TRUE(turnUntil([&] { return server->exportedCount() == 0; }));
}

TEST_F(RoundTrip, ACallerWhoseConnectionClosesIsReleasedOfEverything) {
  Variant p = remoteProbe();
  Variant child = p.get("Child");
  ASSERT_EQ(server->exportedCount(), 2u);
  dynamic_cast<RemoteObject&>(*p.toObject()).connection()->close();
  EXPECT_TRUE(turnUntil([&] { return server->exportedCount() == 0; }));
  EXPECT_THROW(child.call("Echo", {1}), AutomationError);
}

TEST_F(RoundTrip, AMemberWaitingForAPersonHearsWhenItsCallerLeaves) {
  Variant p = remoteProbe();
  // Answered calls are not told of a later leave; the one still waiting is, once.
  EXPECT_EQ(p.call("Echo", {1}), Variant(std::int32_t{1}));
  auto connection = dynamic_cast<RemoteObject&>(*p.toObject()).connection();
  ScopedWhileWaiting hook([&] {
    if (probe->later && connection->isOpen()) connection->close();
  });
  EXPECT_THROW(p.callWaitingForPerson("GetPoint"), AutomationError);
  EXPECT_TRUE(turnUntil([&] { return probe->callersGone == 1; }));
  EXPECT_TRUE(turnUntil([&] { return server->callerConnections() == 0; }));
  EXPECT_EQ(probe->callersGone, 1);
}

TEST_F(RoundTrip, ACallTheCallerGivesUpOnEndsInTheProgramWhileTheCallerStays) {
  Variant p = remoteProbe();
  // The caller's hook raises (a Cancel pressed while a pick waits): the call is abandoned here,
  // and the member that waits in the program hears of it as if its caller had left.
  ScopedWhileWaiting hook([&] {
    if (probe->later) throw AutomationError("cancelled");
  });
  try {
    p.callWaitingForPerson("GetPoint");
    ADD_FAILURE() << "the abandoned call answered";
  } catch (const AutomationError& e) {
    EXPECT_STREQ(e.what(), "cancelled");
  }
  EXPECT_TRUE(turnUntil([&] { return probe->callersGone == 1; }));
  EXPECT_FALSE(probe->later);
  // The caller is still there: its connection and its objects go on.
  EXPECT_EQ(p.call("Echo", {2}), Variant(std::int32_t{2}));
  EXPECT_EQ(probe->callersGone, 1);
}

TEST_F(RoundTrip, ACallOnAProgramThatHasGoneRaisesAClearError) {
  Variant p = remoteProbe();
  server.reset();
  try {
    p.call("Echo", {1});
    FAIL() << "no error";
  } catch (const AutomationError& e) {
    EXPECT_EQ(std::string(e.what()),
              "The program serving Gridwell.Probe has gone: Probe.Echo cannot be called");
  }
}

TEST_F(RoundTrip, EachThreadAttachesOnItsOwnConnectionAndAProxyStaysOnItsThread) {
  Variant p = remoteProbe();
  std::string error;
  Variant answered;
  std::atomic<bool> done = false;
  std::thread other([&] {
    try {
      p.call("Echo", {1});
    } catch (const AutomationError& e) {
      error = e.what();
    }
    // Its own attach works: a connection of its own, answered while this thread serves.
    answered = Variant(findOnSessionBus(kProbeProgId)).call("Echo", {"from another thread"});
    forgetProgramConnections();
    done = true;
  });
  EXPECT_TRUE(turnUntil([&] { return done.load(); }));
  other.join();
  EXPECT_NE(error.find("belongs to another thread"), std::string::npos) << error;
  EXPECT_EQ(answered, Variant("from another thread"));
}

TEST_F(RoundTrip, GetActiveObjectLooksInThisProcessFirstThenOnTheBus) {
  useSessionBus();
  // Registered here: the object itself.
  EXPECT_EQ(getActiveObject(kProbeProgId).toObject(), probe);
  // Only served as an alias on the bus: a proxy of the same object.
  const Variant alias = getActiveObject("gridwell.PROBE.2");
  EXPECT_NE(dynamic_cast<RemoteObject*>(alias.toObject().get()), nullptr);
  alias.call("Echo", {"via alias"});
  EXPECT_EQ(probe->calls.back().args.at(0).value, Variant("via alias"));
  // Neither: the error of an absent ProgID, as without the bus.
  try {
    getActiveObject("Gridwell.Absent");
    FAIL() << "no error";
  } catch (const AutomationError& e) {
    EXPECT_EQ(std::string(e.what()),
              "Operation unavailable: no running object is registered as 'Gridwell.Absent'");
  }
}

}  // namespace
}  // namespace gw::bus::testing
