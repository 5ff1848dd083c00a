// Late-bound calls through IDispatch both ways: one of our objects served as a ServerObject and
// called through a ComObject, so that every call crosses GetIDsOfNames and Invoke with named
// arguments, by-reference outputs, property puts and the server's errors.
#include <gtest/gtest.h>

#include "platform/automation_error.h"
#include "platform/automation_object.h"
#include "platform/com/com_apartment.h"
#include "platform/com/com_object.h"
#include "platform/com/com_server_object.h"

namespace gw::com {
namespace {

// The server-side object. It answers each member name with a lambda from a table, which the
// IDispatch wrapper looks up.
class Probe : public AutoObject<Probe> {
 public:
  static constexpr std::string_view kClassName = "Probe";
  // The constructor is private, so every Probe comes from here and is owned by a shared_ptr.
  static std::shared_ptr<Probe> create() { return std::shared_ptr<Probe>(new Probe()); }
  static const MemberTable<Probe>& members() {
    // The immediately invoked lambda builds the table once, on the first call, and later calls
    // return the same table.
    static const MemberTable<Probe> table = [] {
      MemberTable<Probe> t;
      // What arrived for each of three parameters, in parameter order.
      t.method("Describe", [](Probe&, const CallArgs& a) {
        std::string out;
        const char* names[] = {"First", "Second", "Third"};
        for (std::size_t i = 0; i < 3; ++i) {
          // Finds the argument by position or by name. The result is null when the argument was
          // not passed or was passed as Omitted, which prints as "-".
          const Variant* v = a.find(i, names[i]);
          out += (i ? "," : "") + (v ? v->describe() : std::string("-"));
        }
        return Variant(out);
      });
      t.method("Corners", [](Probe&, const CallArgs& a) {
        // Writes into the caller's by-reference argument, matched by position or by name.
        a.output(0, "MinPoint") = makePoint(1, 2);
        a.output(1, "MaxPoint") = makePoint(3, 4, 5);
        return Variant();
      });
      t.prop(
          "Label", [](Probe& p, const CallArgs&) { return Variant(p.label_); },
          [](Probe& p, const CallArgs&, const Variant& v) { p.label_ = v.toString(); });
      t.method("Fail", [](Probe&, const CallArgs&) -> Variant {
        // The message mixes non-ASCII and ASCII text so the caller can check that it arrives byte
        // for byte.
        throw AutomationError("图层被锁定: the layer is locked");
      });
      t.method("Self", [](Probe& p, const CallArgs&) { return p.self(); });
      t.method("IsMe", [](Probe& p, const CallArgs& a) {
        // Compares raw pointers. This is true only if the argument unwraps to this very Probe, not
        // to a proxy of it.
        return Variant(a.required(0, "Other").toObject().get() == &p);
      });
      return t;
    }();
    return table;
  }

 private:
  Probe() : AutoObject(nullptr) {}
  std::u16string label_ = u"start";
};

class ThroughIDispatch : public ::testing::Test {
 protected:
  void SetUp() override {
    // COM has to be initialized on this thread before an object is wrapped for IDispatch.
    ensureComInitialized();
    IDispatch* served = ServerObject::wrap(probe);
    remote = std::make_shared<ComObject>(served);
    served->Release();
  }
  // Each call goes through the ComObject, so it crosses GetIDsOfNames and Invoke instead of
  // calling the Probe directly.
  Variant on() { return Variant(ObjectRef(remote)); }

  std::shared_ptr<Probe> probe = Probe::create();
  std::shared_ptr<ComObject> remote;
};

TEST_F(ThroughIDispatch, PositionalNamedAndOmittedArgumentsArriveInParameterOrder) {
  struct Case {
    const char* name;
    std::vector<Arg> args;
    const char* arrived;
  };
  // "third" matches the parameter "Third", so named arguments match without regard to case. An
  // Omitted in the middle arrives as absent.
  Case cases[] = {
      {"positional", {1, 2.5, "x"}, "Long(1),Double(2.5),String(\"x\")"},
      {"named out of order", {named("Third", 3), named("First", 1)}, "Long(1),-,Long(3)"},
      {"positional then named", {1, named("third", u"三")}, "Long(1),-,String(\"三\")"},
      {"omitted in the middle", {1, Omitted, 3}, "Long(1),-,Long(3)"},
      {"none", {}, "-,-,-"},
  };
  // The cases are non-const so each argument list can be moved into its single call.
  for (Case& c : cases) {
    EXPECT_EQ(on().call("Describe", std::move(c.args)).toUtf8(), c.arrived) << c.name;
  }
}

TEST_F(ThroughIDispatch, ByReferenceOutputsComeBack) {
  Variant low, high;
  on().call("Corners", {byRef(low), byRef(high)});
  EXPECT_EQ(low, Variant(makePoint(1, 2)));
  EXPECT_EQ(high, Variant(makePoint(3, 4, 5)));
  // By name too.
  Variant namedHigh;
  Arg out = byRef(namedHigh);
  // Giving the by-reference argument a name makes it match "MaxPoint" by name instead of by
  // position.
  out.name = "MaxPoint";
  on().call("Corners", {byRef(low), out});
  EXPECT_EQ(namedHigh, Variant(makePoint(3, 4, 5)));
}

TEST_F(ThroughIDispatch, PropertiesAreReadAndWrittenWithoutRegardToCase) {
  EXPECT_EQ(on().get("Label"), Variant(u"start"));
  on().put("label", Variant(u"新的"));
  EXPECT_EQ(on().get("LABEL"), Variant(u"新的"));
}

TEST_F(ThroughIDispatch, TheServersErrorTextArrivesIntact) {
  try {
    on().call("Fail");
    ADD_FAILURE() << "no error";
  } catch (const AutomationError& e) {
    EXPECT_STREQ(e.what(), "图层被锁定: the layer is locked");
  }
  try {
    on().call("NoSuchMember");
    ADD_FAILURE() << "no error";
  } catch (const AutomationError& e) {
    // An unknown member fails with an error that names the member.
    EXPECT_NE(std::string(e.what()).find("NoSuchMember"), std::string::npos) << e.what();
  }
}

TEST_F(ThroughIDispatch, OurObjectComingBackIsTheSameObject) {
  const Variant self = on().call("Self");
  ASSERT_TRUE(self.isObject());
  // Served back to us, it is unwrapped to the object itself, not a proxy of a proxy.
  EXPECT_EQ(self.toObject().get(), probe.get());
  EXPECT_EQ(on().call("IsMe", {self}), Variant(true));
  // The proxy itself, passed back to the server, is also unwrapped to the Probe.
  EXPECT_EQ(on().call("IsMe", {Variant(ObjectRef(remote))}), Variant(true));
}

}  // namespace
}  // namespace gw::com
