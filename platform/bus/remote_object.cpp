/*
 * Turns every get, put and call on a proxy into one Invoke message. invokeWithin writes the member
 * and wire kind, then the positional arguments with a put's value last, then the named ones. It
 * sends the message with a time limit, reads the result, and stores each returned output into its
 * by-reference argument. The destructor tells the connection how many times the object reached
 * this caller, so the program can release that many references.
 */
#include "platform/bus/remote_object.h"

#include <limits>

#include "platform/automation_error.h"
#include "platform/bus/connection.h"
#include "platform/bus/protocol.h"
#include "platform/bus/sd_bus_handles.h"
#include "platform/bus/value_codec.h"

namespace gw::bus {

RemoteObject::RemoteObject(std::shared_ptr<Connection> connection, std::string path)
    : connection_(std::move(connection)), path_(std::move(path)), className_(classOfPath(path_)) {}

RemoteObject::~RemoteObject() {
  // received_ starts at 1 for the reference that created this proxy, and each received() adds one.
  // The release therefore covers every reference owed.
  connection_->releaseImport(path_, received_);
}

Variant RemoteObject::invoke(InvokeKind kind, std::string_view member, std::span<Arg> args,
                             const Variant* value) {
  return invokeWithin(callTimeout(), kind, member, args, value);
}

Variant RemoteObject::invokeWaitingForPerson(std::string_view member, std::span<Arg> args) {
  // The largest 64-bit timeout stands for no limit at all.
  return invokeWithin(std::numeric_limits<std::uint64_t>::max(), InvokeKind::Call, member, args,
                      nullptr);
}

Variant RemoteObject::invokeWithin(std::uint64_t timeout, InvokeKind kind, std::string_view member,
                                   std::span<Arg> args, const Variant* value) {
  const std::string what = className_ + "." + std::string(member);
  // This check runs before any message is built, because the connection's bus is driven only from
  // its own thread.
  if (!connection_->onOwnThread()) {
    throw AutomationError("The " + className_ + " object of " + connection_->label() +
                          " belongs to another thread: " + what +
                          " must be called there (each thread attaches to the programs itself)");
  }
  MessageHandle request = connection_->newCall(path_.c_str(), kObjectInterface, "Invoke");
  sd_bus_message* m = request.get();
  Connection::Paths paths(*connection_, "");
  const std::string memberText(member);
  const auto wire = static_cast<std::uint8_t>(wireKindOf(kind));
  must(sd_bus_message_append(m, "sy", memberText.c_str(), wire), "Cannot call " + what);
  must(sd_bus_message_open_container(m, 'a', "v"), "Cannot call " + what);
  for (const Arg& a : args)
    if (a.name.empty()) appendArgument(m, a.ref ? *a.ref : a.value, a.ref != nullptr, paths);
  // A put with a null value pointer sends a default Variant as its new value.
  if (kind == InvokeKind::Put) appendValue(m, value ? *value : Variant(), paths);
  must(sd_bus_message_close_container(m), "Cannot call " + what);
  must(sd_bus_message_open_container(m, 'a', "{sv}"), "Cannot call " + what);
  for (const Arg& a : args) {
    if (a.name.empty()) continue;
    must(sd_bus_message_open_container(m, 'e', "sv"), "Cannot call " + what);
    must(sd_bus_message_append_basic(m, 's', a.name.c_str()), "Cannot call " + what);
    appendArgument(m, a.ref ? *a.ref : a.value, a.ref != nullptr, paths);
    must(sd_bus_message_close_container(m), "Cannot call " + what);
  }
  must(sd_bus_message_close_container(m), "Cannot call " + what);

  MessageHandle reply = connection_->call(std::move(request), timeout, what);

  sd_bus_message* r = reply.get();
  // One budget covers the whole answer, so the value limits apply to the result and the outputs
  // together.
  ReadBudget budget;
  Variant result = readValue(r, paths, budget);
  must(sd_bus_message_enter_container(r, 'a', "v"), "Cannot read the answer of " + what);
  // The outputs come positional first, then named, as the arguments were sent.
  for (int pass = 0; pass < 2; ++pass) {
    for (Arg& a : args) {
      if (!a.ref || a.name.empty() != (pass == 0)) continue;
      // An answer with fewer outputs than by-reference arguments raises an error instead of
      // leaving some arguments unchanged.
      if (sd_bus_message_at_end(r, false) != 0)
        throw AutomationError("The answer of " + what + " lacks a by-reference output");
      *a.ref = readValue(r, paths, budget);
    }
  }
  must(sd_bus_message_exit_container(r), "Cannot read the answer of " + what);
  return result;
}

}  // namespace gw::bus
