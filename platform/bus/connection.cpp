#include "platform/bus/connection.h"

#include <poll.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <exception>
#include <optional>
#include <vector>

#include "platform/async_call.h"
#include "platform/automation_error.h"
#include "platform/bus/dbus_text.h"
#include "platform/bus/protocol.h"
#include "platform/bus/remote_object.h"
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
std::atomic<std::uint64_t> nextConnectionId{1};

bool startsWithPath(std::string_view path, std::string_view root) {
  return path.size() > root.size() && path.compare(0, root.size(), root) == 0 &&
         path[root.size()] == '/';
}

std::string textOf(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "The call failed for an unknown reason";
  }
}

std::string secondsText(std::uint64_t usec) {
  const double seconds = static_cast<double>(usec) / 1e6;
  return readableNumber(seconds) + (seconds == 1 ? " second" : " seconds");
}

int replyError(sd_bus_message* m, const std::string& text) {
  return sd_bus_reply_method_errorf(m, kErrorName, "%s", dbusStringOf(text).c_str());
}

// One call served to a caller: its decoded arguments live here until the answer is sent,
// because a by-reference argument is written by the object when it answers, possibly later.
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

  void answer(const CallOutcome& outcome) {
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
        for (Variant* out : outputs) appendValue(r, *out, paths);
        checked(sd_bus_message_close_container(r), "answer a call");
      } catch (const std::exception& e) {
        reply = errorReply(e.what());
      }
    }
    if (!reply) return;
    // A caller that has gone cannot be answered; that is no failure of ours.
    sd_bus_send(c->bus(), reply.get(), nullptr);
    if (c->tooManyUnsent()) {
      c->close();
      return;
    }
    if (sd_bus_get_events(c->bus()) & POLLOUT) c->loop()->wake();
  }

  MessageHandle errorReply(const std::string& text) const {
    sd_bus_message* r = nullptr;
    // Else the reply could not be made, and the caller would wait for it in vain.
    const std::string shown = dbusStringOf(text);
    const sd_bus_error error{kErrorName, shown.c_str(), 0};
    if (sd_bus_message_new_method_error(message.get(), &r, &error) < 0) return nullptr;
    return MessageHandle(r);
  }
};

const sd_bus_vtable kProgramVtable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD_WITH_NAMES("GetActiveObject", "s", SD_BUS_PARAM(progId), "o",
                             SD_BUS_PARAM(object), nullptr, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD_WITH_NAMES("PeerAddress", "", "", "s", SD_BUS_PARAM(address), nullptr,
                             SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_VTABLE_END};

const sd_bus_vtable kObjectVtable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD_WITH_NAMES(
        "Invoke", kInvokeSignature,
        SD_BUS_PARAM(member) SD_BUS_PARAM(kind) SD_BUS_PARAM(arguments) SD_BUS_PARAM(named), "vav",
        SD_BUS_PARAM(result) SD_BUS_PARAM(outputs), nullptr, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD_WITH_NAMES("Release", "u", SD_BUS_PARAM(count), "", "", nullptr,
                             SD_BUS_VTABLE_UNPRIVILEGED | SD_BUS_VTABLE_METHOD_NO_REPLY),
    SD_BUS_METHOD_WITH_NAMES("Abandon", "t", SD_BUS_PARAM(call), "", "", nullptr,
                             SD_BUS_VTABLE_UNPRIVILEGED | SD_BUS_VTABLE_METHOD_NO_REPLY),
    SD_BUS_VTABLE_END};

}  // namespace

void setCallTimeout(std::uint64_t usec) {
  timeoutUsec = usec;
}
std::uint64_t callTimeout() {
  return timeoutUsec;
}

// ---- lifetime ----

Connection::Connection(Setup setup)
    : bus_(std::move(setup.bus)),
      side_(setup.side),
      direct_(setup.direct),
      serve_(setup.serve),
      label_(std::move(setup.label)),
      activeObject_(std::move(setup.activeObject)),
      peerAddress_(std::move(setup.peerAddress)),
      closed_(std::move(setup.closed)),
      owner_(std::this_thread::get_id()),
      id_(nextConnectionId++),
      loop_(EventLoop::forThisThread()),
      exports_(side_ == Side::Program ? kProgramPath : kCallerPath) {}

std::shared_ptr<Connection> Connection::open(Setup setup) {
  std::shared_ptr<Connection> c(new Connection(std::move(setup)));
  if (c->serve_) c->installServing();
  c->loop_->add(c);
  return c;
}

Connection::~Connection() {
  loop_->remove(this);
  // Slots and tracks go before the connection they belong to.
  programSlot_.reset();
  objectSlot_.reset();
  enumeratorSlot_.reset();
  tracks_.clear();
}

void Connection::installServing() {
  // The handlers are looked up by member name here, so that the tables above stay constant.
  static const std::vector<sd_bus_vtable> programTable = [] {
    std::vector<sd_bus_vtable> t(std::begin(kProgramVtable), std::end(kProgramVtable));
    t[1].x.method.handler = &Connection::onGetActiveObject;
    t[2].x.method.handler = &Connection::onPeerAddress;
    return t;
  }();
  static const std::vector<sd_bus_vtable> objectTable = [] {
    std::vector<sd_bus_vtable> t(std::begin(kObjectVtable), std::end(kObjectVtable));
    t[1].x.method.handler = &Connection::onInvoke;
    t[2].x.method.handler = &Connection::onRelease;
    t[3].x.method.handler = &Connection::onAbandon;
    return t;
  }();
  sd_bus_slot* slot = nullptr;
  const std::string& root = exports_.root();
  if (side_ == Side::Program) {
    // A fallback too, found only at the root itself: sd-bus keeps the vtables of one path
    // either all fallbacks or none, and the objects' fallback lives there as well.
    checked(sd_bus_add_fallback_vtable(bus_.get(), &slot, kProgramPath, kProgramInterface,
                                       programTable.data(), &Connection::findRoot, this),
            "serve the program's interface");
    programSlot_.reset(slot);
  }
  checked(sd_bus_add_fallback_vtable(bus_.get(), &slot, root.c_str(), kObjectInterface,
                                     objectTable.data(), &Connection::findObject, this),
          "serve automation objects");
  objectSlot_.reset(slot);
  checked(
      sd_bus_add_node_enumerator(bus_.get(), &slot, root.c_str(), &Connection::listObjects, this),
      "list automation objects");
  enumeratorSlot_.reset(slot);
}

bool Connection::tooManyUnsent() const {
  std::uint64_t queued = 0;
  return direct_ && sd_bus_get_n_queued_write(bus_.get(), &queued) >= 0 &&
         queued > kMostUnsentMessages;
}

bool Connection::isOpen() const {
  return bus_ && sd_bus_is_open(bus_.get()) > 0;
}

void Connection::close() {
  if (!bus_) return;
  loop_->remove(this);  // before the socket closes, so that its number is not mistaken later
  sd_bus_close(bus_.get());
  handleClosed();
}

void Connection::handleClosed() {
  if (closedTold_) return;
  closedTold_ = true;
  callerLeft(nullptr);
  tracks_.clear();
  ExportTable gone = std::move(exports_);  // objects may run code as they go: not in our table
  exports_ = ExportTable(gone.root());
  gone.clear();
  if (closed_) closed_();
}

// ---- the loop's view ----

int Connection::fd() const {
  return bus_ ? sd_bus_get_fd(bus_.get()) : -1;
}

int Connection::events() {
  if (!bus_ || closedTold_) return -1;
  const int e = sd_bus_get_events(bus_.get());
  if (e < 0) {
    handleClosed();
    return -1;
  }
  return e;
}

std::uint64_t Connection::deadline() {
  if (!bus_ || closedTold_) return kNoDeadline;
  std::uint64_t queued = 0;
  if (sd_bus_get_n_queued_read(bus_.get(), &queued) >= 0 && queued > 0) return 0;
  std::uint64_t at = kNoDeadline;
  if (sd_bus_get_timeout(bus_.get(), &at) < 0) return kNoDeadline;
  return at;
}

void Connection::process() {
  if (!bus_ || closedTold_) return;
  std::shared_ptr<Connection> self = shared_from_this();  // a handler may drop the last owner
  int r = 0;
  while ((r = sd_bus_process(bus_.get(), nullptr)) > 0) {
    if (tooManyUnsent()) {
      close();
      return;
    }
  }
  if (r < 0 && r != -EINTR) {
    // The bytes received cannot be decoded (garbage, a body larger than a message may be, a
    // failed handshake): sd-bus keeps them unread and the socket stays readable, so the loop
    // would wake at once, for ever. Nothing further from this peer can be understood: close.
    close();
    return;
  }
  if (!isOpen()) {
    // Let sd-bus answer what still waits on the closed connection (with errors), then tell.
    while (sd_bus_process(bus_.get(), nullptr) > 0) {
    }
    handleClosed();
  }
}

// ---- calling ----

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

bool Connection::awaits(const std::string& caller, std::uint64_t cookie) const {
  auto [first, last] = waitingCallers_.equal_range(caller);
  for (auto it = first; it != last; ++it)
    if (it->second.cookie == cookie) return true;
  return false;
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

// ---- object references ----

ObjectRef Connection::importObject(const std::string& path) {
  std::weak_ptr<RemoteObject>& slot = imports_[path];
  if (std::shared_ptr<RemoteObject> known = slot.lock()) {
    known->received();
    return known;
  }
  auto proxy = std::make_shared<RemoteObject>(shared_from_this(), path);
  slot = proxy;
  return proxy;
}

void Connection::releaseImport(const std::string& path, std::uint32_t received) {
  auto it = imports_.find(path);
  if (it != imports_.end() && it->second.expired()) imports_.erase(it);
  if (!onOwnThread() || !isOpen()) return;  // only this thread may use the connection
  sd_bus_message* m = nullptr;
  if (sd_bus_message_new_method_call(bus_.get(), &m, nullptr, path.c_str(), kObjectInterface,
                                     "Release") < 0)
    return;
  MessageHandle release(m);
  if (sd_bus_message_append_basic(m, 'u', &received) < 0) return;
  sd_bus_message_set_expect_reply(m, 0);
  sd_bus_send(bus_.get(), m, nullptr);
  if (sd_bus_get_events(bus_.get()) & POLLOUT) loop_->wake();
}

std::string Connection::peerRoot() const {
  return side_ == Side::Program ? kCallerPath : kProgramPath;
}

std::string Connection::Paths::pathOf(const ObjectRef& object) {
  if (auto* remote = dynamic_cast<RemoteObject*>(object.get());
      remote && remote->connection().get() == &connection_)
    return remote->path();  // the other end's own object goes back as its own path
  if (!connection_.serve_)
    throw AutomationError("An object cannot be passed to " + connection_.label_ +
                          " on this connection");
  if (!connection_.direct_) connection_.trackCaller(caller_);
  return connection_.exports_.exportTo(object, caller_);
}

ObjectRef Connection::Paths::objectAt(const std::string& path) {
  if (startsWithPath(path, connection_.exports_.root())) {
    if (ObjectRef own = connection_.exports_.find(path)) return own;
    throw AutomationError("The object " + path + " no longer exists");
  }
  if (connection_.direct_ && startsWithPath(path, connection_.peerRoot()))
    return connection_.importObject(path);
  throw AutomationError("The object path " + path + " names no object that can be reached here");
}

// ---- serving ----

std::string Connection::callerOf(sd_bus_message* m) const {
  if (direct_) return "";
  const char* sender = sd_bus_message_get_sender(m);
  return sender ? sender : "";
}

void Connection::trackCaller(const std::string& caller) {
  if (caller.empty() || tracks_.count(caller)) return;
  sd_bus_track* track = nullptr;
  if (sd_bus_track_new(bus_.get(), &track, &Connection::onCallerGone, this) < 0) return;
  TrackHandle handle(track);
  if (sd_bus_track_add_name(track, caller.c_str()) < 0) return;
  tracks_.emplace(caller, std::move(handle));
}

int Connection::onCallerGone(sd_bus_track* track, void* userdata) {
  auto* c = static_cast<Connection*>(userdata);
  for (auto it = c->tracks_.begin(); it != c->tracks_.end(); ++it) {
    if (it->second.get() != track) continue;
    const std::string caller = it->first;
    // The track is still running this handler: it goes once the handler has returned.
    c->loop_->post([weak = c->weak_from_this(), caller] {
      if (auto self = weak.lock()) {
        self->tracks_.erase(caller);
        self->callerLeft(&caller);
        self->exports_.dropCaller(caller);
      }
    });
    break;
  }
  return 1;  // handled: 0 would have sd-bus call again while the track stays empty
}

void Connection::watchCaller(const std::string& caller, std::uint64_t cookie,
                             const std::shared_ptr<CallerWatch>& watch) {
  std::erase_if(waitingCallers_, [](const auto& entry) { return entry.second.watch.expired(); });
  if (!direct_) trackCaller(caller);
  waitingCallers_.emplace(caller, WaitingCall{cookie, watch});
}

void Connection::callAbandoned(const std::string& caller, std::uint64_t cookie) {
  auto [first, last] = waitingCallers_.equal_range(caller);
  for (auto it = first; it != last; ++it) {
    if (it->second.cookie != cookie) continue;
    std::shared_ptr<CallerWatch> watch = it->second.watch.lock();
    waitingCallers_.erase(it);
    // As when the caller leaves: from the loop, not from sd-bus's processing.
    if (watch) loop_->post([watch] { watch->callerGone(); });
    return;
  }
}

void Connection::callerLeft(const std::string* caller) {
  std::vector<std::shared_ptr<CallerWatch>> told;
  for (auto it = waitingCallers_.begin(); it != waitingCallers_.end();) {
    if (caller && it->first != *caller) {
      ++it;
      continue;
    }
    if (auto watch = it->second.watch.lock()) told.push_back(std::move(watch));
    it = waitingCallers_.erase(it);
  }
  if (told.empty()) return;
  // What a watch runs may answer the call or call out: from the loop, not from sd-bus's
  // processing or the middle of a close.
  loop_->post([told = std::move(told)] {
    for (const auto& watch : told) watch->callerGone();
  });
}

int Connection::findRoot(sd_bus*, const char* path, const char*, void* userdata, void** found,
                         sd_bus_error*) {
  if (std::string_view(path) != kProgramPath) return 0;
  *found = userdata;
  return 1;
}

int Connection::findObject(sd_bus*, const char* path, const char*, void* userdata, void** found,
                           sd_bus_error*) {
  auto* c = static_cast<Connection*>(userdata);
  if (!c->exports_.holds(path)) return 0;
  *found = c;
  return 1;
}

int Connection::listObjects(sd_bus*, const char*, void* userdata, char*** nodes, sd_bus_error*) {
  auto* c = static_cast<Connection*>(userdata);
  const std::vector<std::string> paths = c->exports_.paths();
  auto** list = static_cast<char**>(std::calloc(paths.size() + 1, sizeof(char*)));
  if (!list) return -ENOMEM;
  for (std::size_t i = 0; i < paths.size(); ++i) list[i] = strdup(paths[i].c_str());
  *nodes = list;
  return 0;
}

int Connection::onGetActiveObject(sd_bus_message* m, void* userdata, sd_bus_error*) {
  auto* c = static_cast<Connection*>(userdata);
  const char* progId = nullptr;
  if (sd_bus_message_read_basic(m, 's', &progId) < 0) return -EINVAL;
  try {
    ObjectRef object = c->activeObject_ ? c->activeObject_(progId) : nullptr;
    if (!object)
      throw AutomationError("Operation unavailable: no running object is registered as '" +
                            std::string(progId) + "'");
    Paths paths(*c, c->callerOf(m));
    const std::string path = paths.pathOf(object);
    return sd_bus_reply_method_return(m, "o", path.c_str());
  } catch (const std::exception& e) {
    return replyError(m, e.what());
  }
}

int Connection::onPeerAddress(sd_bus_message* m, void* userdata, sd_bus_error*) {
  auto* c = static_cast<Connection*>(userdata);
  return sd_bus_reply_method_return(m, "s", c->peerAddress_.c_str());
}

int Connection::onRelease(sd_bus_message* m, void* userdata, sd_bus_error*) {
  auto* c = static_cast<Connection*>(userdata);
  std::uint32_t count = 0;
  if (sd_bus_message_read_basic(m, 'u', &count) < 0) return -EINVAL;
  const char* path = sd_bus_message_get_path(m);
  const std::string caller = c->callerOf(m);
  // Releasing may destroy the object, which may run code: not inside sd-bus's processing.
  c->loop_->post([weak = c->weak_from_this(), p = std::string(path ? path : ""), caller, count] {
    if (auto self = weak.lock()) self->exports_.release(p, caller, count);
  });
  if (sd_bus_message_get_expect_reply(m)) return sd_bus_reply_method_return(m, "");
  return 1;
}

int Connection::onAbandon(sd_bus_message* m, void* userdata, sd_bus_error*) {
  auto* c = static_cast<Connection*>(userdata);
  std::uint64_t cookie = 0;
  if (sd_bus_message_read_basic(m, 't', &cookie) < 0) return -EINVAL;
  c->callAbandoned(c->callerOf(m), cookie);
  if (sd_bus_message_get_expect_reply(m)) return sd_bus_reply_method_return(m, "");
  return 1;
}

int Connection::onInvoke(sd_bus_message* m, void* userdata, sd_bus_error*) {
  auto* c = static_cast<Connection*>(userdata);
  auto call = std::make_shared<ServedCall>();
  try {
    call->message = keep(m);
    call->connection = c->weak_from_this();
    call->caller = c->callerOf(m);
    const char* path = sd_bus_message_get_path(m);
    call->object = c->exports_.find(path ? path : "");
    if (!call->object) throw AutomationError("The object no longer exists");
    const char* member = nullptr;
    std::uint8_t kind = 0;
    checked(sd_bus_message_read(m, "sy", &member, &kind), "read Invoke");
    call->member = member;
    call->kind = invokeKindOf(kind);

    Paths paths(*c, call->caller);
    ReadBudget budget;
    std::size_t arguments = 0;
    // Counted before each is read: a call of millions of arguments stops at the first one over.
    auto countArgument = [&] {
      if (++arguments > kMostArguments)
        throw AutomationError(std::string(call->object->className()) + "." + call->member +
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
    if (call->kind == InvokeKind::Put) {
      if (positional.empty() || positional.back().byReference)
        throw AutomationError("A put of " + call->member + " carries no value");
      call->newValue = std::move(positional.back().value);
      positional.pop_back();
    }
    for (WireArgument& a : positional) {
      if (a.byReference) {
        Variant& target = call->references.emplace_back(std::move(a.value));
        call->args.push_back(byRef(target));
        call->outputs.push_back(&target);
      } else {
        call->args.emplace_back(std::move(a.value));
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
        Variant& target = call->references.emplace_back(std::move(a.value));
        Arg arg = byRef(target);
        arg.name = name;
        call->args.push_back(std::move(arg));
        call->outputs.push_back(&target);
      } else {
        call->args.push_back(named(name, std::move(a.value)));
      }
    }
    checked(sd_bus_message_exit_container(m), "read Invoke");
    checked(sd_bus_message_get_cookie(m, &call->cookie), "read Invoke");
    c->watchCaller(call->caller, call->cookie, call->watch);
  } catch (const std::exception& e) {
    return replyError(m, e.what());
  }
  // Served from the loop, outside sd-bus's processing (see event_loop.h); the answer goes out
  // when the object gives it, at once or later.
  c->loop_->post([call] {
    // A call its caller gave up on before it could start is not run: its effect would come
    // when nobody waits for it any more (a program that was stopped and goes on). The caller
    // said so (Abandon) or has left, both read before this runs.
    std::shared_ptr<Connection> connection = call->connection.lock();
    if (!connection || !connection->awaits(call->caller, call->cookie)) {
      call->answered = true;
      return;
    }
    try {
      ServingCall serving(call->watch);
      invokeAsync(*call->object, call->kind, call->member, call->args,
                  call->newValue ? &*call->newValue : nullptr,
                  [call](CallOutcome outcome) { call->answer(outcome); });
    } catch (const std::exception& e) {
      call->answer(CallOutcome{{}, std::make_exception_ptr(AutomationError(e.what()))});
    }
  });
  return 1;
}

}  // namespace gw::bus
