// One Invoke served to a caller, from the message that brought it to the answer that goes back.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/async_call.h"
#include "platform/bus/sd_bus_handles.h"
#include "platform/bus/value_codec.h"
#include "platform/caller_watch.h"
#include "platform/dispatch.h"

namespace gw::bus {

class Connection;

// A served call's decoded arguments live here until the answer is sent, because a by-reference
// argument is written by the object when it answers, possibly later.
struct ServedCall {
  MessageHandle message;
  std::weak_ptr<Connection> connection;
  std::string caller;
  std::uint64_t cookie = 0;  // of the caller's Invoke
  ObjectRef object;
  std::string member;
  InvokeKind kind = InvokeKind::Call;
  std::deque<Variant> references;  // the by-reference arguments' variants (stable addresses)
  std::vector<Arg> args;
  std::vector<Variant*> outputs;    // in the order of the reply's outputs
  std::optional<Variant> newValue;  // a put's value
  std::shared_ptr<CallerWatch> watch = std::make_shared<CallerWatch>();
  bool answered = false;

  // Sends the answer (once; later outcomes are dropped) unless the caller or the connection has
  // gone. A connection whose caller leaves too many answers unread is closed.
  void answer(const CallOutcome& outcome);

 private:
  MessageHandle errorReply(const std::string& text) const;
};

// Reads the member, kind, arguments and cookie of the Invoke in `call.message` into `call`,
// objects reached through `paths`; `call.object` names the object in messages. Raises
// AutomationError for a message that is no valid Invoke or passes the bounds of one call
// (kMostArguments, the values of a message).
void decodeInvoke(ServedCall& call, ObjectPaths& paths);

}  // namespace gw::bus
