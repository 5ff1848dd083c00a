/*
 * Finds another program's running object for a ProgID in three steps: it asks the session bus,
 * under the ProgID's bus name, for the program's private-socket address, connects to that address
 * directly, and asks that connection for the object's path. Each thread keeps its own session
 * connection and a cache from the answering program's unique sender name to a weak private
 * connection. ProgIDs served by one program therefore share a single private connection.
 * useSessionBus registers this lookup as a running-object source once per process, and
 * forgetProgramConnections empties this thread's cache.
 */
#include "platform/bus/program_client.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/automation_error.h"
#include "platform/bus/bus_names.h"
#include "platform/bus/connection.h"
#include "platform/bus/protocol.h"
#include "platform/running_object_sources.h"

namespace gw::bus {

namespace {

// The connections of one thread: the session bus for lookups, and one private connection per
// program (by the program's unique name on the bus).
struct ThreadConnections {
  // Held strongly, so the thread reuses it for later lookups until it closes or
  // forgetProgramConnections resets it.
  std::shared_ptr<Connection> session;
  // Weak, because the connection stays open only while something else holds it. Entries whose
  // connection has gone are erased after each lookup.
  std::map<std::string, std::weak_ptr<Connection>> programs;
};

ThreadConnections& threadConnections() {
  // thread_local because a connection is used only on the thread that opened it (RemoteObject
  // refuses calls from another thread), so each thread needs its own set.
  thread_local ThreadConnections connections;
  return connections;
}

std::shared_ptr<Connection> sessionConnection() {
  ThreadConnections& t = threadConnections();
  // A cached connection that has closed is dropped, and a fresh one is opened in its place.
  if (t.session && t.session->isOpen()) return t.session;
  t.session.reset();
  sd_bus* raw = nullptr;
  if (sd_bus_open_user(&raw) < 0) return nullptr;  // no session bus: nothing runs there
  Connection::Setup s;
  s.bus = BusHandle(raw);
  s.side = Side::Caller;
  s.direct = false;
  s.serve = false;
  s.label = "the session bus";
  t.session = Connection::open(std::move(s));
  return t.session;
}

// Opens a private connection to `address` without the daemon in between. Any failing sd-bus step
// throws AutomationError with the errno text, for example "Cannot connect to the program serving
// <ProgID>: Connection refused".
std::shared_ptr<Connection> connectDirectly(const std::string& address, std::string_view progId) {
  sd_bus* raw = nullptr;
  const std::string label(progId);
  auto fail = [&](int r) {
    throw AutomationError(busFailureText("Cannot connect to the program serving " + label, r));
  };
  if (const int r = sd_bus_new(&raw); r < 0) fail(r);
  // Wrapped right after creation, so a throw from the address or start step still frees the bus.
  BusHandle bus(raw);
  if (const int r = sd_bus_set_address(raw, address.c_str()); r < 0) fail(r);
  if (const int r = sd_bus_start(raw); r < 0) fail(r);
  Connection::Setup s;
  s.bus = std::move(bus);
  s.side = Side::Caller;
  s.direct = true;
  s.label = label;
  return Connection::open(std::move(s));
}

class SessionBusSource : public RunningObjectSource {
 public:
  ObjectRef find(std::string_view progId) override { return findOnSessionBus(progId); }
};

}  // namespace

ObjectRef findOnSessionBus(std::string_view progId) {
  const std::optional<std::string> name = busNameOf(progId);
  // A ProgID with no bus name, or a thread with no session bus, means nothing here can serve it.
  // The result is nullptr rather than an error.
  if (!name) return nullptr;
  std::shared_ptr<Connection> session = sessionConnection();
  if (!session) return nullptr;

  const std::string label(progId);
  MessageHandle ask =
      session->newCall(kProgramPath, kProgramInterface, "PeerAddress", name->c_str());
  sd_bus_message_set_auto_start(ask.get(), 0);  // our programs are started by the user
  // Error replies are inspected below. An unowned name therefore yields nullptr, while any other
  // error reply is raised.
  MessageHandle answer = session->exchange(std::move(ask), callTimeout(), label + " PeerAddress");
  sd_bus_message* reply = answer.get();
  if (sd_bus_message_is_method_error(reply, SD_BUS_ERROR_SERVICE_UNKNOWN) ||
      sd_bus_message_is_method_error(reply, SD_BUS_ERROR_NAME_HAS_NO_OWNER))
    return nullptr;
  if (sd_bus_message_is_method_error(reply, nullptr)) {
    const sd_bus_error* e = sd_bus_message_get_error(reply);
    throw AutomationError("The program serving " + label + " does not answer: " +
                          (e && e->message ? e->message : "no reason given"));
  }
  const char* address = nullptr;
  // The sender is the program's unique name on the bus, and it keys the per-thread cache. Two
  // ProgIDs of one program land on the same entry.
  const char* owner = sd_bus_message_get_sender(reply);
  if (sd_bus_message_read_basic(reply, 's', &address) < 0 || !address || !*address || !owner)
    throw AutomationError("The program serving " + label + " gave no address to connect to");

  ThreadConnections& t = threadConnections();
  // operator[] inserts an empty weak entry for an owner not seen before; lock() on it gives
  // nullptr, so a connection is made.
  std::shared_ptr<Connection> program = t.programs[owner].lock();
  if (!program || !program->isOpen()) {
    program = connectDirectly(address, progId);
    t.programs[owner] = program;
  }
  // Erases the cache entries whose connections have gone, including those of programs that ended,
  // so the map does not keep every program ever asked.
  std::erase_if(t.programs, [](const auto& entry) { return entry.second.expired(); });

  MessageHandle request = program->newCall(kProgramPath, kProgramInterface, "GetActiveObject");
  if (sd_bus_message_append_basic(request.get(), 's', label.c_str()) < 0)
    throw AutomationError("Cannot ask for " + label);
  MessageHandle found = program->call(std::move(request), callTimeout(), "GetActiveObject");
  const char* path = nullptr;
  if (sd_bus_message_read_basic(found.get(), 'o', &path) < 0 || !path)
    throw AutomationError("The program serving " + label + " answered no object");
  // The object path the program answered is turned into an object reference on the private
  // connection.
  Connection::Paths paths(*program, "");
  return paths.objectAt(path);
}

void useSessionBus() {
  static std::once_flag once;
  // call_once ensures that repeated or concurrent calls add the source only once.
  std::call_once(once, [] {
    addRunningObjectSource(SourceRank::SessionBus, std::make_shared<SessionBusSource>());
  });
}

// Only this thread's references are dropped here. A connection still held elsewhere stays open
// until its holders let go.
void forgetProgramConnections() {
  ThreadConnections& t = threadConnections();
  t.programs.clear();
  t.session.reset();
}

}  // namespace gw::bus
