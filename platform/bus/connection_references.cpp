// Object references crossing a connection: the other end's objects as proxies, this end's
// objects as paths.
#include <poll.h>

#include "platform/automation_error.h"
#include "platform/bus/connection.h"
#include "platform/bus/protocol.h"
#include "platform/bus/remote_object.h"

namespace gw::bus {

namespace {

bool startsWithPath(std::string_view path, std::string_view root) {
  // True only for a path strictly below root: root itself, or a sibling such as root + "x", does
  // not match.
  return path.size() > root.size() && path.compare(0, root.size(), root) == 0 &&
         path[root.size()] == '/';
}

}  // namespace

ObjectRef Connection::importObject(const std::string& path) {
  std::weak_ptr<RemoteObject>& slot = imports_[path];
  // A proxy still alive takes the new reference, so each path has at most one live proxy.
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
  // The entry is erased only once its proxy has expired; a newer proxy at the same path keeps it.
  if (it != imports_.end() && it->second.expired()) imports_.erase(it);
  if (!onOwnThread() || !isOpen()) return;  // only this thread may use the connection
  sd_bus_message* m = nullptr;
  if (sd_bus_message_new_method_call(bus_.get(), &m, nullptr, path.c_str(), kObjectInterface,
                                     "Release") < 0)
    return;
  MessageHandle release(m);
  if (sd_bus_message_append_basic(m, 'u', &received) < 0) return;
  // Sent without awaiting a reply and not flushed; if bytes remain unwritten, the loop is woken to
  // write them.
  sd_bus_message_set_expect_reply(m, 0);
  sd_bus_send(bus_.get(), m, nullptr);
  if (sd_bus_get_events(bus_.get()) & POLLOUT) loop_->wake();
}

std::string Connection::peerRoot() const {
  return side_ == Side::Program ? kCallerPath : kProgramPath;
}

std::string Connection::Paths::pathOf(const ObjectRef& object) {
  // A proxy of this very connection goes back as its own path instead of being exported again.
  if (auto* remote = dynamic_cast<RemoteObject*>(object.get());
      remote && remote->connection().get() == &connection_)
    return remote->path();  // the other end's own object goes back as its own path
  if (!connection_.serve_)
    throw AutomationError("An object cannot be passed to " + connection_.label_ +
                          " on this connection");
  // Only session-bus callers are tracked; a private connection has one caller.
  if (!connection_.direct_) connection_.trackCaller(caller_);
  return connection_.exports_.exportTo(object, caller_);
}

ObjectRef Connection::Paths::objectAt(const std::string& path) {
  // Paths under this end's root resolve only to exports, so an export that is gone raises instead
  // of becoming an import.
  if (startsWithPath(path, connection_.exports_.root())) {
    if (ObjectRef own = connection_.exports_.find(path)) return own;
    throw AutomationError("The object " + path + " no longer exists");
  }
  // Paths of the other end become proxies only on a private connection.
  if (connection_.direct_ && startsWithPath(path, connection_.peerRoot()))
    return connection_.importObject(path);
  throw AutomationError("The object path " + path + " names no object that can be reached here");
}

}  // namespace gw::bus
