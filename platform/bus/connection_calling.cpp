// A connection's calls to the other end: sent, waited for while the thread's loop turns, within
// their time limit, and given up on.
#include <poll.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>

#include "platform/automation_error.h"
#include "platform/bus/connection.h"
#include "platform/bus/protocol.h"
#include "platform/call_wait.h"
#include "platform/message_text.h"
#include "platform/run_call_limit.h"

namespace gw::bus {

namespace {

// How often a waiting caller's hook runs: about a frame, so that a window repaints smoothly.
constexpr std::uint64_t kHookIntervalUsec = 15'000;

// The limit from GRIDWELL_CALL_TIMEOUT (seconds, for tests and slow machines), else 120 s.
std::uint64_t initialTimeout() {
  constexpr std::uint64_t kDefault = 120'000'000;
  const char* text = std::getenv("GRIDWELL_CALL_TIMEOUT");
  if (!text || !*text) return kDefault;
  char* end = nullptr;
  const double seconds = std::strtod(text, &end);
  if (*end != '\0' || !(seconds > 0) || seconds > 1e9) return kDefault;
  return static_cast<std::uint64_t>(seconds * 1e6);
}

std::atomic<std::uint64_t> timeoutUsec{initialTimeout()};

std::string secondsText(std::uint64_t usec) {
  const double seconds = static_cast<double>(usec) / 1e6;
  return readableNumber(seconds) + (seconds == 1 ? " second" : " seconds");
}

}  // namespace

void setCallTimeout(std::uint64_t usec) {
  timeoutUsec = usec;
}
std::uint64_t callTimeout() {
  return timeoutUsec;
}

MessageHandle Connection::newCall(const char* path, const char* interface, const char* member,
                                  const char* destination) {
  sd_bus_message* m = nullptr;
  const int r =
      sd_bus_message_new_method_call(bus_.get(), &m, destination, path, interface, member);
  if (r < 0) throw AutomationError(busFailureText("Cannot call " + label_, r));
  return MessageHandle(m);
}

MessageHandle Connection::exchange(MessageHandle request, std::uint64_t timeout,
                                   const std::string& what) {
  struct Waiting {
    MessageHandle reply;
    bool done = false;
  } waiting;
  auto onReply = [](sd_bus_message* m, void* userdata, sd_bus_error*) -> int {
    auto* w = static_cast<Waiting*>(userdata);
    w->reply = keep(m);
    w->done = true;
    return 1;
  };
  std::shared_ptr<Connection> self = shared_from_this();
  const std::string program = programOf(request.get());
  if (RunCallLimit::gaveUpOn(program))
    throw AutomationError(label_ + " did not answer within " + secondsText(callTimeout()) +
                          " earlier in this run: " + what + " is not called");
  sd_bus_slot* rawSlot = nullptr;
  const std::uint64_t sentAt = monotonicNow();  // no later than sd-bus starts the limit
  const int r = sd_bus_call_async(bus_.get(), &rawSlot, request.get(), onReply, &waiting, timeout);
  if (r < 0) {
    if (r == -ENOTCONN || r == -ECONNRESET || r == -EPIPE || !isOpen())
      throw AutomationError(goneText(what));
    throw AutomationError(busFailureText("Cannot call " + what + " of " + label_, r));
  }
  SlotHandle slot(rawSlot);  // an abandoned wait (the hook raised) drops the callback with it
  // Most answers come within microseconds: watch for this one a moment before sleeping, as
  // waking a sleeping processor takes longer than that (see EventLoop::linger).
  loop_->prepare();
  for (const std::uint64_t start = monotonicNow();
       !waiting.done && monotonicNow() - start < EventLoop::kWatchAnswerUsec;)
    loop_->poll();
  const bool hook = hasWhileWaiting();
  std::uint64_t lastHook = monotonicNow();
  while (!waiting.done) {
    // Closed on this side while the call waited (by the hook): no answer can come.
    if (!isOpen()) throw AutomationError(goneText(what));
    loop_->turn(hook ? kHookIntervalUsec : kNoDeadline);
    if (!waiting.done && hook && monotonicNow() - lastHook >= kHookIntervalUsec) {
      try {
        runWhileWaiting();
      } catch (...) {
        abandon(request.get());
        throw;
      }
      lastHook = monotonicNow();
    }
  }
  // sd-bus answers "no reply" too for a call whose connection closed: only a call that has
  // waited its whole limit on an open connection ran out of time.
  if (sd_bus_message_is_method_error(waiting.reply.get(), SD_BUS_ERROR_NO_REPLY) > 0 && isOpen() &&
      monotonicNow() - sentAt >= timeout) {
    // Not answered within the limit: the run does not wait for this program again, and the
    // program is told not to make the call when it goes on.
    RunCallLimit::giveUpOn(program);
    abandon(request.get());
  }
  return std::move(waiting.reply);
}

std::string Connection::programOf(sd_bus_message* request) const {
  // A private connection reaches one program; the session bus reaches each by its name.
  if (direct_) return "connection " + std::to_string(id_);
  const char* destination = sd_bus_message_get_destination(request);
  return "bus name " + std::string(destination ? destination : "");
}

void Connection::abandon(sd_bus_message* request) {
  // Only an Invoke can be abandoned: lookups have no effect to drop.
  if (!isOpen() || sd_bus_message_is_method_call(request, kObjectInterface, "Invoke") <= 0) return;
  std::uint64_t cookie = 0;
  if (sd_bus_message_get_cookie(request, &cookie) < 0) return;
  sd_bus_message* raw = nullptr;
  if (sd_bus_message_new_method_call(bus_.get(), &raw, sd_bus_message_get_destination(request),
                                     sd_bus_message_get_path(request), kObjectInterface,
                                     "Abandon") < 0)
    return;
  MessageHandle notice(raw);
  // Best effort: a program that cannot be told ends the member when this caller leaves.
  if (sd_bus_message_append_basic(raw, 't', &cookie) < 0 ||
      sd_bus_message_set_expect_reply(raw, 0) < 0)
    return;
  // Not flushed: a program that has stopped reading would block this thread. What is not
  // written now is written as the loop turns, or lost with the connection, which tells the
  // program as much.
  sd_bus_send(bus_.get(), raw, nullptr);
  if (sd_bus_get_events(bus_.get()) & POLLOUT) loop_->wake();
}

MessageHandle Connection::call(MessageHandle request, std::uint64_t timeout,
                               const std::string& what) {
  MessageHandle answer = exchange(std::move(request), timeout, what);
  sd_bus_message* reply = answer.get();
  if (!sd_bus_message_is_method_error(reply, nullptr)) return answer;
  const sd_bus_error* error = sd_bus_message_get_error(reply);
  const std::string name = error && error->name ? error->name : "";
  const std::string message = error && error->message ? error->message : "";
  if (name == kErrorName) throw AutomationError(message);
  if (!isOpen() || name == SD_BUS_ERROR_DISCONNECTED) throw AutomationError(goneText(what));
  if (name == SD_BUS_ERROR_NO_REPLY || name == SD_BUS_ERROR_TIMEOUT)
    throw AutomationError(label_ + " did not answer " + what + " within " + secondsText(timeout));
  if (name == SD_BUS_ERROR_UNKNOWN_OBJECT)
    throw AutomationError("The object of " + what + " no longer exists in " + label_);
  throw AutomationError(what + " of " + label_ + " failed: " + (message.empty() ? name : message));
}

std::string Connection::goneText(const std::string& what) const {
  // A caller calls programs; a program calls back only objects its caller passed it.
  if (side_ == Side::Caller)
    return "The program serving " + label_ + " has gone: " + what + " cannot be called";
  return "The caller that passed the object has gone: " + what + " cannot be called";
}

}  // namespace gw::bus
