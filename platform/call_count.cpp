#include "platform/call_count.h"

#include <cstddef>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/object_pool.h"

namespace gw {

namespace {

// Adds the time from its making to its end to a tally, also when the call raises.
class TimeInCall {
 public:
  explicit TimeInCall(CallTally& tally) : tally_(tally), start_(CallClock::now()) {}
  ~TimeInCall() { tally_.addTicksInCall(CallClock::now() - start_); }
  TimeInCall(const TimeInCall&) = delete;
  TimeInCall& operator=(const TimeInCall&) = delete;

 private:
  CallTally& tally_;
  CallClock::Ticks start_;
};

class CountingObject final : public Dispatch {
 public:
  CountingObject(ObjectRef inner, std::shared_ptr<CallTally> tally)
      : inner_(std::move(inner)), tally_(std::move(tally)) {}

  Variant invoke(InvokeKind kind, std::string_view member, std::span<Arg> args,
                 const Variant* value) override;
  Variant invokeWaitingForPerson(std::string_view member, std::span<Arg> args) override;
  std::string_view className() const override { return inner_->className(); }

  const ObjectRef& inner() const { return inner_; }

 private:
  template <class Call>
  Variant forward(std::span<Arg> args, const Call& call);
  void countIn(Variant& value) const;

  ObjectRef inner_;
  std::shared_ptr<CallTally> tally_;
};

// Told by its type rather than by a cast, which would search the object's whole class tree on
// every object handed out. (The class is final: its type is the object's type.)
const CountingObject* asCounting(const ObjectRef& object) {
  if (!object) return nullptr;
  const Dispatch& any = *object;
  if (typeid(CountingObject) != typeid(any)) return nullptr;
  return static_cast<const CountingObject*>(&any);
}

// Whether a value is of a kind that can hold an object: most values a call passes or answers are
// numbers and texts, which this settles without a look inside.
bool mayHoldObject(const Variant& value) {
  return value.type() == VarType::Object || value.type() == VarType::Array;
}

// Whether a value holds a counting wrapper, itself or among the elements of an array.
bool holdsCounted(const Variant& value) {
  if (value.isObject()) return asCounting(value.toObject()) != nullptr;
  if (!value.isArray() || value.array().type() != ArrayType::Variant) return false;
  const SafeArray& array = value.array();
  for (std::int32_t i = array.lowerBound(); i <= array.upperBound(); ++i)
    if (holdsCounted(array.at(i))) return true;
  return false;
}

// The value with every wrapped object in it replaced by the object it stands for.
Variant uncountedCopy(const Variant& value) {
  if (value.isObject()) return Variant(uncounted(value.toObject()));
  if (!value.isArray() || value.array().type() != ArrayType::Variant) return value;
  SafeArray array = value.array();
  for (std::int32_t i = array.lowerBound(); i <= array.upperBound(); ++i)
    array.set(i, uncountedCopy(array.at(i)));
  return Variant(std::move(array));
}

Variant CountingObject::invoke(InvokeKind kind, std::string_view member, std::span<Arg> args,
                               const Variant* value) {
  tally_->countCall();
  return forward(args, [&](std::span<Arg> plainArgs) {
    if (value && mayHoldObject(*value) && holdsCounted(*value)) {
      const Variant plainValue = uncountedCopy(*value);
      TimeInCall timed(*tally_);
      return inner_->invoke(kind, member, plainArgs, &plainValue);
    }
    TimeInCall timed(*tally_);
    return inner_->invoke(kind, member, plainArgs, value);
  });
}

// Counted, not timed: the call waits for as long as the person takes.
Variant CountingObject::invokeWaitingForPerson(std::string_view member, std::span<Arg> args) {
  tally_->countCall();
  return forward(args, [&](std::span<Arg> plainArgs) {
    return inner_->invokeWaitingForPerson(member, plainArgs);
  });
}

// Runs `call` with the arguments as the application must see them, and wraps what comes back.
template <class Call>
Variant CountingObject::forward(std::span<Arg> args, const Call& call) {
  bool plain = true;
  for (const Arg& a : args) {
    const Variant& passed = a.ref ? *a.ref : a.value;
    if (mayHoldObject(passed) && holdsCounted(passed)) {
      plain = false;
      break;
    }
  }
  if (plain) {
    // Nearly every call: numbers and texts in, passed on as they are.
    Variant result = call(args);
    for (Arg& a : args)
      if (a.ref && mayHoldObject(*a.ref)) countIn(*a.ref);
    if (mayHoldObject(result)) countIn(result);
    return result;
  }
  // Wrapped objects among the arguments go as the objects they stand for. An output argument
  // is written into a variant of our own first; what the application wrote there comes back to
  // the caller wrapped, and a value it left alone stays the caller's own.
  std::vector<Variant> sent, outputs;
  sent.reserve(args.size());
  outputs.reserve(args.size());
  std::vector<Arg> plainArgs;
  plainArgs.reserve(args.size());
  for (const Arg& a : args) {
    Arg& copy = plainArgs.emplace_back(a);
    if (a.ref) {
      sent.push_back(uncountedCopy(*a.ref));
      copy.ref = &outputs.emplace_back(sent.back());
    } else {
      copy.value = uncountedCopy(a.value);
    }
  }
  Variant result = call(std::span<Arg>(plainArgs));
  for (std::size_t i = 0, output = 0; i < args.size(); ++i) {
    if (!args[i].ref) continue;
    if (!(outputs[output] == sent[output])) {
      countIn(outputs[output]);
      *args[i].ref = std::move(outputs[output]);
    }
    ++output;
  }
  countIn(result);
  return result;
}

// Wraps every object in a value the application handed out, to count into this object's tally.
void CountingObject::countIn(Variant& value) const {
  if (value.isObject()) {
    // The application's own object: it is never handed a wrapper, so it cannot hand one back.
    value = Variant(ObjectRef(makePooled<CountingObject>(value.toObject(), tally_)));
    return;
  }
  if (!value.isArray() || value.array().type() != ArrayType::Variant) return;
  SafeArray& array = value.array();
  for (std::int32_t i = array.lowerBound(); i <= array.upperBound(); ++i) {
    Variant element = array.at(i);
    countIn(element);
    array.set(i, element);
  }
}

}  // namespace

ObjectRef countCallsInto(ObjectRef object, std::shared_ptr<CallTally> tally) {
  if (!object || asCounting(object)) return object;
  // Made and dropped for nearly every object a conversion reads: from the pool, as the
  // applications' own objects are.
  return makePooled<CountingObject>(std::move(object), std::move(tally));
}

ObjectRef uncounted(const ObjectRef& object) {
  const CountingObject* counting = asCounting(object);
  return counting ? counting->inner() : object;
}

}  // namespace gw
