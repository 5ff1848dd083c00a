/*
 * Decodes an incoming Invoke into a ServedCall and later sends its single reply. decodeInvoke
 * fills the member, kind and arguments, points outputs at the by-reference values, and keeps the
 * argument count and value budget across the whole message. answer writes either the result
 * followed by the outputs in decoding order, or an error carrying the failure's text. A reply is
 * sent at most once, and only while the caller's connection is open.
 */
#include "platform/bus/served_call.h"

#include <poll.h>

#include <exception>

#include "platform/automation_error.h"
#include "platform/bus/connection.h"
#include "platform/bus/dbus_text.h"
#include "platform/bus/protocol.h"

namespace gw::bus {

namespace {

std::string textOf(const std::exception_ptr& error) {
  // Recovers the text of a stored exception. One not derived from std::exception gets a fixed
  // message instead.
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "The call failed for an unknown reason";
  }
}

}  // namespace

void ServedCall::answer(const CallOutcome& outcome) {
  // Only one reply may go to a method call, so later answers are ignored.
  if (answered) return;
  answered = true;
  watch.reset();  // the caller may leave now: nothing waits for it any more
  std::shared_ptr<Connection> c = connection.lock();
  if (!c || !c->isOpen()) return;  // the caller has gone: nobody to answer
  MessageHandle reply;
  if (outcome.failed()) {
    reply = errorReply(textOf(outcome.error));
  } else {
    try {
      sd_bus_message* r = nullptr;
      checked(sd_bus_message_new_method_return(message.get(), &r), "answer a call");
      reply.reset(r);
      Connection::Paths paths(*c, caller);
      appendValue(r, outcome.value, paths);
      checked(sd_bus_message_open_container(r, 'a', "v"), "answer a call");
      // outputs point at the by-reference values in reading order, positional first and then
      // named, which is the order the caller expects.
      for (Variant* out : outputs) appendValue(r, *out, paths);
      checked(sd_bus_message_close_container(r), "answer a call");
    } catch (const std::exception& e) {
      reply = errorReply(e.what());
    }
  }
  if (!reply) return;
  // A caller that has gone cannot be answered; that is no failure of ours.
  sd_bus_send(c->bus(), reply.get(), nullptr);
  // A caller that leaves too many replies unread is disconnected instead of letting the outgoing
  // queue grow.
  if (c->tooManyUnsent()) {
    c->close();
    return;
  }
  // The reply may still sit in the outgoing buffer, so the loop is woken to flush it.
  if (sd_bus_get_events(c->bus()) & POLLOUT) c->loop()->wake();
}

MessageHandle ServedCall::errorReply(const std::string& text) const {
  sd_bus_message* r = nullptr;
  // Else the reply could not be made, and the caller would wait for it in vain.
  const std::string shown = dbusStringOf(text);
  const sd_bus_error error{kErrorName, shown.c_str(), 0};
  // A nullptr here makes answer send nothing.
  if (sd_bus_message_new_method_error(message.get(), &r, &error) < 0) return nullptr;
  return MessageHandle(r);
}

void decodeInvoke(ServedCall& call, ObjectPaths& paths) {
  sd_bus_message* m = call.message.get();
  const char* member = nullptr;
  std::uint8_t kind = 0;
  checked(sd_bus_message_read(m, "sy", &member, &kind), "read Invoke");
  call.member = member;
  call.kind = invokeKindOf(kind);

  ReadBudget budget;
  std::size_t arguments = 0;
  // Counted before each is read: a call of millions of arguments stops at the first one over.
  auto countArgument = [&] {
    // For example, with 256 arguments already read, the 257th, whether positional or named, raises
    // the error before it is decoded.
    if (++arguments > kMostArguments)
      throw AutomationError(std::string(call.object->className()) + "." + call.member +
                            " was sent more than " + std::to_string(kMostArguments) +
                            " arguments, more than one call may carry");
  };
  std::vector<WireArgument> positional;
  checked(sd_bus_message_enter_container(m, 'a', "v"), "read Invoke");
  while (sd_bus_message_at_end(m, false) == 0) {
    countArgument();
    positional.push_back(readArgument(m, paths, budget));
  }
  checked(sd_bus_message_exit_container(m), "read Invoke");
  if (call.kind == InvokeKind::Put) {
    // A put needs a last positional value that is not by reference to take as the new value, and
    // it is removed from the arguments.
    if (positional.empty() || positional.back().byReference)
      throw AutomationError("A put of " + call.member + " carries no value");
    call.newValue = std::move(positional.back().value);
    positional.pop_back();
  }
  for (WireArgument& a : positional) {
    if (a.byReference) {
      // args and outputs both refer to this stored value, so the member's write to the argument is
      // what answer later sends back.
      Variant& target = call.references.emplace_back(std::move(a.value));
      call.args.push_back(byRef(target));
      call.outputs.push_back(&target);
    } else {
      call.args.emplace_back(std::move(a.value));
    }
  }
  checked(sd_bus_message_enter_container(m, 'a', "{sv}"), "read Invoke");
  while (sd_bus_message_at_end(m, false) == 0) {
    countArgument();
    checked(sd_bus_message_enter_container(m, 'e', "sv"), "read Invoke");
    const char* name = nullptr;
    checked(sd_bus_message_read_basic(m, 's', &name), "read Invoke");
    WireArgument a = readArgument(m, paths, budget);
    checked(sd_bus_message_exit_container(m), "read Invoke");
    if (a.byReference) {
      Variant& target = call.references.emplace_back(std::move(a.value));
      Arg arg = byRef(target);
      arg.name = name;
      call.args.push_back(std::move(arg));
      call.outputs.push_back(&target);
    } else {
      call.args.push_back(named(name, std::move(a.value)));
    }
  }
  checked(sd_bus_message_exit_container(m), "read Invoke");
  // The cookie is the Invoke's serial, which an Abandon from the caller names to give up on this
  // call.
  checked(sd_bus_message_get_cookie(m, &call.cookie), "read Invoke");
}

}  // namespace gw::bus
