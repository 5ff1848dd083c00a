#include <cctype>

#include <gtest/gtest.h>

#include "platform/automation_object.h"
#include "platform/running_objects.h"

namespace gw {
namespace {

// A small server: a counter with a parameterised property and an output-argument method.
class Counter : public AutoObject<Counter> {
 public:
  static constexpr std::string_view kClassName = "Counter";
  static std::shared_ptr<Counter> create(std::shared_ptr<CallHooks> hooks) {
    return std::shared_ptr<Counter>(new Counter(std::move(hooks)));
  }

  static const MemberTable<Counter>& members() {
    static const MemberTable<Counter> table = [] {
      MemberTable<Counter> t;
      t.prop(
          "Value", [](Counter& c, const CallArgs&) { return Variant(c.value); },
          [](Counter& c, const CallArgs&, const Variant& v) { c.value = v.toInt32(); });
      t.method("Add", [](Counter& c, const CallArgs& a) {
        c.value += a.optional(0, "Amount", std::int32_t{1}).toInt32();
        return Variant(c.value);
      });
      t.prop("Item", [](Counter& c, const CallArgs& a) {
        return Variant(c.value * a.required(0, "Index").toInt32());
      });
      t.method("Split", [](Counter& c, const CallArgs& a) {
        a.output(0, "Low") = Variant(c.value % 10);
        a.output(1, "High") = Variant(c.value / 10);
        return Variant();
      });
      t.prop("Self", [](Counter& c, const CallArgs&) { return c.self(); });
      return t;
    }();
    return table;
  }

  std::int32_t value = 0;

 private:
  explicit Counter(std::shared_ptr<CallHooks> hooks) : AutoObject(std::move(hooks)) {}
};

class DispatchTest : public ::testing::Test {
 protected:
  std::shared_ptr<CallHooks> hooks = std::make_shared<CallHooks>();
  std::shared_ptr<Counter> counter = Counter::create(hooks);
  Variant obj{ObjectRef(counter)};
};

TEST_F(DispatchTest, MembersAnswerWithoutRegardToCase) {
  obj.put("value", std::int32_t{4});
  EXPECT_EQ(obj.get("VALUE").toInt32(), 4);
  EXPECT_EQ(obj.get("item", {3}).toInt32(), 12);  // a parameterised read
  EXPECT_EQ(obj.call("Item", {2}).toInt32(), 8);  // the same as a call
  EXPECT_EQ(obj.get("add").toInt32(), 5);         // a method read as a property
  EXPECT_EQ(obj.get("Self").get("Value").toInt32(), 5);
}

// Names of one length that share their first, middle and last letters land on the same slot
// of a member table; each must still be told apart from the others, in any case, and from
// near misses. Forty of them make the table grow several times while members are listed.
TEST(MemberTableTest, FindsMembersWhoseNamesShareTheirSlot) {
  MemberTable<Counter> table;
  std::vector<std::string> names;
  for (char second = 'a'; second < 'a' + 20; ++second) {
    for (char fourth : {'p', 'q'}) {
      std::string name = "Sxaxy";
      name[1] = second;
      name[3] = fourth;
      names.push_back(name);
      table.prop(name, [](Counter&, const CallArgs&) { return Variant(); });
    }
  }
  // Listing a member again under another case replaces it rather than adding a second.
  table.method("SAAPY", [](Counter&, const CallArgs&) { return Variant(true); });
  for (const std::string& name : names) {
    std::string upper = lowerAscii(name);
    for (char& c : upper) c = static_cast<char>(c - 'a' + 'A');
    const auto* m = table.find(upper);
    ASSERT_NE(m, nullptr) << upper;
    EXPECT_EQ(m->name, name == "Saapy" ? "SAAPY" : name);
    EXPECT_EQ(table.find(lowerAscii(name)), m);
  }
  EXPECT_TRUE(table.find("Saapy")->call);
  for (std::string_view missing : {"Sazpy", "Saap", "Saapyy", "", "S"})
    EXPECT_EQ(table.find(missing), nullptr) << missing;
}

// Names are compared a word at a time, two words overlapping in the middle: a name differing
// in any one letter, of any length, is not found, and any case of a listed name is.
TEST(MemberTableTest, NamesDifferingInAnyOneLetterAreNotFound) {
  MemberTable<Counter> table;
  const std::vector<std::string> names = {"X",
                                          "Id",
                                          "Add",
                                          "Font",
                                          "Color",
                                          "Delete",
                                          "Visible",
                                          "ABCDEFGH",
                                          "Coordinates",
                                          "GetBoundingBox",
                                          "HorizontalAlignment"};
  for (const std::string& name : names)
    table.prop(name, [](Counter&, const CallArgs&) { return Variant(); });
  for (const std::string& name : names) {
    std::string upper = name;
    for (char& c : upper)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    EXPECT_EQ(table.find(upper), table.find(name)) << upper;
    EXPECT_EQ(table.find(lowerAscii(name)), table.find(name)) << name;
    ASSERT_NE(table.find(name), nullptr) << name;
    for (std::size_t i = 0; i < name.size(); ++i) {
      std::string miss = name;
      miss[i] = miss[i] == '_' ? '-' : '_';
      EXPECT_EQ(table.find(miss), nullptr) << miss;
    }
  }
  // A member is remembered by the address of the name asked for: another name later at that
  // address is looked up afresh, whichever letter changed, in this table and in another one.
  for (const std::string& name : names) {
    for (std::size_t i = 0; i < name.size(); ++i) {
      std::string reused = name;
      ASSERT_EQ(table.find(reused), table.find(name));
      if (std::isalpha(static_cast<unsigned char>(reused[i]))) {
        reused[i] = static_cast<char>(reused[i] ^ 0x20);  // the other letter case
        EXPECT_EQ(table.find(reused), table.find(name)) << reused;
      }
      reused[i] = reused[i] == '_' ? '-' : '_';
      EXPECT_EQ(table.find(reused), nullptr) << reused;
    }
  }
  char asked[] = "Coordinates";
  EXPECT_EQ(table.find(asked), table.find("Coordinates"));
  asked[10] = 'z';
  EXPECT_EQ(table.find(asked), nullptr);
  MemberTable<Counter> other;
  other.prop("Coordinatez", [](Counter&, const CallArgs&) { return Variant(); });
  EXPECT_NE(other.find(asked), nullptr);
  EXPECT_EQ(table.find(asked), nullptr);
}

TEST_F(DispatchTest, NamedOmittedAndMissingArguments) {
  obj.call("Add", {named("Amount", 10)});
  EXPECT_EQ(counter->value, 10);
  obj.call("Add", {Omitted});
  EXPECT_EQ(counter->value, 11);
  EXPECT_THROW(obj.get("Item"), AutomationError);
}

TEST_F(DispatchTest, OutputArgumentsAreWrittenThroughReferences) {
  counter->value = 42;
  Variant low, high;
  obj.call("Split", {byRef(low), byRef(high)});
  EXPECT_EQ(low.toInt32(), 2);
  EXPECT_EQ(high.toInt32(), 4);
  EXPECT_THROW(obj.call("Split", {Variant(), Variant()}), AutomationError);
}

TEST_F(DispatchTest, AnOutputArgumentMayBeTheVariantThatHoldsTheObject) {
  // The call overwrites the caller's only reference to the object it runs on: the object must
  // live to the end of the call.
  counter->value = 73;
  Variant only{ObjectRef(counter)};
  std::weak_ptr<Counter> watch = counter;
  counter.reset();
  obj = Variant();
  Variant high;
  only.call("Split", {byRef(only), byRef(high)});
  EXPECT_EQ(only.toInt32(), 3);
  EXPECT_EQ(high.toInt32(), 7);
  EXPECT_TRUE(watch.expired());
}

TEST_F(DispatchTest, LongArgumentListsAndMemberNamesInAnyCase) {
  // More arguments than travel on the stack; the extra ones are ignored by Add.
  obj.call("ADD", {Arg(5), Arg(1), Arg(2), Arg(3), Arg(4), Arg(5), Arg(6), Arg(7)});
  EXPECT_EQ(counter->value, 5);
  std::vector<Arg> listed{Arg(3)};
  EXPECT_EQ(obj.get("iTeM", listed).toInt32(), 15);
}

TEST_F(DispatchTest, UnknownMembersAndReadOnlyPropertiesRaise) {
  try {
    obj.get("Frobnicate");
    FAIL();
  } catch (const AutomationError& e) {
    EXPECT_STREQ(e.what(), "Unknown name: Counter has no member 'Frobnicate'");
  }
  EXPECT_THROW(obj.put("Item", {1}, Variant(2)), AutomationError);
}

TEST_F(DispatchTest, PlantedFaultsFireOnTheirCall) {
  hooks->raiseOn("Counter", "value", When::nth(2), "second read fails");
  EXPECT_NO_THROW(obj.get("Value"));
  EXPECT_THROW(obj.get("Value"), AutomationError);
  EXPECT_NO_THROW(obj.get("Value"));

  hooks->raiseOn("*", "Add", When::next());
  EXPECT_THROW(obj.call("Add"), AutomationError);
  EXPECT_NO_THROW(obj.call("Add"));

  hooks->raiseOn("Counter", "*", When::always());
  EXPECT_THROW(obj.get("Item", {1}), AutomationError);
  hooks->clearHooks();
  EXPECT_NO_THROW(obj.get("Item", {1}));
}

TEST_F(DispatchTest, ActionsRunBeforeTheCallAndTheLogRecordsIt) {
  hooks->runOn("Counter", "Item", When::always(), [&] { counter->value = 7; });
  hooks->setRecording(true);
  std::uint64_t before = hooks->callCount();
  EXPECT_EQ(obj.get("Item", {1}).toInt32(), 7);
  obj.put("Value", std::int32_t{1});
  EXPECT_EQ(hooks->callCount() - before, 2u);
  EXPECT_EQ(hooks->log(), (std::vector<std::string>{"Counter.Item", "Counter.Value="}));
}

TEST(RunningObjects, RegisterLookUpAndRevoke) {
  RunningObjectTable table;
  auto hooks = std::make_shared<CallHooks>();
  auto c = Counter::create(hooks);
  auto cookie = table.registerObject("AutoCAD.Application.16", c);
  EXPECT_EQ(table.getActiveObject("autocad.application.16"), c);
  EXPECT_FALSE(table.isRegistered("AutoCAD.Application"));
  EXPECT_THROW(table.getActiveObject("AutoCAD.Application"), AutomationError);
  table.revoke(cookie);
  EXPECT_THROW(table.getActiveObject("AutoCAD.Application.16"), AutomationError);
  table.revoke(cookie);  // revoking twice is harmless
}

}  // namespace
}  // namespace gw
