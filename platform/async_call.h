// Calls whose answer may come later. Most members answer at once, but a pick waits for a
// person. A program that serves calls from its event loop (and, across processes, replies to
// the caller when the answer is there) must not block in such a member, nor run a nested
// event loop that would serve other calls inside it; it asks for the answer through a
// completion instead:
//
//   gw::invokeAsync(object, gw::InvokeKind::Call, "GetPoint", args, nullptr,
//                   [reply](gw::CallOutcome outcome) { reply.send(std::move(outcome)); });
//
// An object with members that can answer later implements AsyncDispatch beside Dispatch.
// Every other object is served by its synchronous invoke, and the completion runs before
// invokeAsync returns. Synchronous callers (Variant::call and friends) are unaffected.
#pragma once

#include <exception>
#include <functional>
#include <span>
#include <string_view>

#include "platform/dispatch.h"

namespace gw {

// The answer of a call: its value, or the error it raised.
struct CallOutcome {
  Variant value;
  std::exception_ptr error;

  bool failed() const { return error != nullptr; }
  // The value, or the error raised again.
  Variant get() const;
};

// Called exactly once with the outcome of one call.
using CallDone = std::function<void(CallOutcome)>;

class AsyncDispatch {
 public:
  virtual ~AsyncDispatch() = default;

  // Serves a call as Dispatch::invoke does, but hands the outcome to `done`, at once or later
  // from the program's event loop. The arguments are read before this returns; by-reference
  // arguments are written before `done` runs, so the variants they point at must live until
  // then. Errors of the call go to `done`, not to the caller.
  virtual void invokeAsync(InvokeKind kind, std::string_view member, std::span<Arg> args,
                           const Variant* value, CallDone done) = 0;
};

// Serves the call through the object's AsyncDispatch when it has one, else through its
// synchronous invoke, completing at once. An exception thrown by `done` itself propagates.
void invokeAsync(Dispatch& object, InvokeKind kind, std::string_view member, std::span<Arg> args,
                 const Variant* value, CallDone done);

// Runs `call` and catches what it raises.
CallOutcome outcomeOf(const std::function<Variant()>& call);

}  // namespace gw
