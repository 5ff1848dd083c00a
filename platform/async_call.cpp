/*
 * Bridges calls to completions. outcomeOf captures a call's value or exception into a CallOutcome,
 * and get() hands the value back or rethrows the error. invokeAsync routes to an object's
 * AsyncDispatch when it has one, else runs invoke synchronously and completes at once.
 */
#include "platform/async_call.h"

namespace gw {

Variant CallOutcome::get() const {
  if (error) std::rethrow_exception(error);
  return value;
}

CallOutcome outcomeOf(const std::function<Variant()>& call) {
  CallOutcome outcome;
  try {
    outcome.value = call();
  } catch (...) {
    outcome.error = std::current_exception();
  }
  return outcome;
}

void invokeAsync(Dispatch& object, InvokeKind kind, std::string_view member, std::span<Arg> args,
                 const Variant* value, CallDone done) {
  if (auto* later = dynamic_cast<AsyncDispatch*>(&object)) {
    later->invokeAsync(kind, member, args, value, std::move(done));
    return;
  }
  done(outcomeOf([&] { return object.invoke(kind, member, args, value); }));
}

}  // namespace gw
