// A connection's serving: the program's interface, its objects' Invoke, Release and Abandon,
// and the callers that wait for answers or hold references.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <vector>

#include "platform/automation_error.h"
#include "platform/bus/connection.h"
#include "platform/bus/dbus_text.h"
#include "platform/bus/protocol.h"
#include "platform/bus/served_call.h"

namespace gw::bus {

namespace {

int replyError(sd_bus_message* m, const std::string& text) {
  return sd_bus_reply_method_errorf(m, kErrorName, "%s", dbusStringOf(text).c_str());
}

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

bool Connection::awaits(const std::string& caller, std::uint64_t cookie) const {
  auto [first, last] = waitingCallers_.equal_range(caller);
  for (auto it = first; it != last; ++it)
    if (it->second.cookie == cookie) return true;
  return false;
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
    Paths paths(*c, call->caller);
    decodeInvoke(*call, paths);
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
