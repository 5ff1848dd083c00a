// Objects for the bus tests: a probe that records each call as it arrived and answers as told,
// and a member whose answer comes later.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/async_call.h"
#include "platform/automation_error.h"
#include "platform/caller_watch.h"
#include "platform/dispatch.h"

namespace gw::bus::testing {

struct ReceivedArg {
  std::string name;
  Variant value;
  bool byReference = false;
};

struct ReceivedCall {
  InvokeKind kind = InvokeKind::Call;
  std::string member;
  std::vector<ReceivedArg> args;
  std::optional<Variant> newValue;
};

// Members:
//   Echo(x)          answers x as it arrived (Empty without arguments)
//   Fail(text)       raises text (kProbeFailure without arguments)
//   Child            answers the probe's child object
//   IsChild(o)       whether o is the child itself (not a copy)
//   CallBack(o)      calls o.Echo("called back") while it serves, and answers its answer
//   Outputs(...)     writes "out-a" into its first by-reference argument and 7.5 into the
//                    others (in the order they arrive); answers how many it wrote
//   Later            answers later: its completion is kept in `later`
//   GetPoint         answers later too (a member that waits for a person); counts in
//                    `callersGone` a caller that leaves before the answer
//   anything else    records the call and answers Empty
class Probe : public Dispatch, public AsyncDispatch, public std::enable_shared_from_this<Probe> {
 public:
  static constexpr const char* kProbeFailure = "Planted failure: 图纸 ✓ 🙂";

  explicit Probe(std::string className = "Probe") : className_(std::move(className)) {}

  Variant invoke(InvokeKind kind, std::string_view member, std::span<Arg> args,
                 const Variant* value) override {
    record(kind, member, args, value);
    if (sameMemberName(member, "Echo")) return args.empty() ? Variant() : valueOf(args[0]);
    if (sameMemberName(member, "Fail"))
      throw AutomationError(args.empty() ? kProbeFailure : valueOf(args[0]).toUtf8());
    if (sameMemberName(member, "Child")) return Variant(ObjectRef(child()));
    if (sameMemberName(member, "IsChild"))
      return Variant(!args.empty() && valueOf(args[0]).isObject() &&
                     valueOf(args[0]).toObject().get() == child().get());
    if (sameMemberName(member, "CallBack"))
      return args.empty() ? Variant() : valueOf(args[0]).call("Echo", {"called back"});
    if (sameMemberName(member, "Outputs")) {
      int written = 0;
      for (Arg& a : args)
        if (a.ref) *a.ref = written++ == 0 ? Variant("out-a") : Variant(7.5);
      return Variant(std::int32_t{written});
    }
    return Variant();
  }

  void invokeAsync(InvokeKind kind, std::string_view member, std::span<Arg> args,
                   const Variant* value, CallDone done) override {
    if (sameMemberName(member, "Later") || sameMemberName(member, "GetPoint")) {
      record(kind, member, args, value);
      later = std::move(done);
      if (auto watch = currentCallerWatch())
        watch->whenGone([this] {
          ++callersGone;
          later = nullptr;
        });
      return;
    }
    done(outcomeOf([&] { return invoke(kind, member, args, value); }));
  }

  std::string_view className() const override { return className_; }

  const std::shared_ptr<Probe>& child() {
    if (!child_) child_ = std::make_shared<Probe>("Child");
    return child_;
  }

  std::vector<ReceivedCall> calls;
  CallDone later;
  int callersGone = 0;

 private:
  static Variant valueOf(const Arg& a) { return a.ref ? *a.ref : a.value; }

  void record(InvokeKind kind, std::string_view member, std::span<Arg> args, const Variant* value) {
    ReceivedCall call;
    call.kind = kind;
    call.member = std::string(member);
    for (const Arg& a : args) call.args.push_back({a.name, valueOf(a), a.ref != nullptr});
    if (value) call.newValue = *value;
    calls.push_back(std::move(call));
  }

  std::string className_;
  std::shared_ptr<Probe> child_;
};

}  // namespace gw::bus::testing
