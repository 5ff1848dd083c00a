/*
 * Serves this process's running objects to other programs. The constructor first gathers one bus
 * name per claimed ProgID and alias, keeping a single Claim when two ids share a name. It then
 * connects to the session bus, watches the daemon's NameAcquired and NameLost signals, opens the
 * private socket, and queues for each name. Each connection the socket accepts becomes a peer
 * Connection. Both the session connection and every peer resolve GetActiveObject through
 * activeObject. Claim.owned follows the daemon's grants and losses, and peers_ is pruned of closed
 * connections on each accept and after each close.
 */
#include "platform/bus/program_server.h"

#include <systemd/sd-id128.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>

#include "platform/automation_error.h"
#include "platform/bus/bus_names.h"
#include "platform/dispatch.h"
#include "platform/running_objects.h"

namespace gw::bus {

namespace {

constexpr const char* kDaemon = "org.freedesktop.DBus";
constexpr const char* kDaemonPath = "/org/freedesktop/DBus";

}  // namespace

ProgramServer::ProgramServer(ServerSetup setup) : setup_(std::move(setup)) {
  // A save past the file size limit must fail as that save's error, not end the program
  // with every caller's objects: the write then fails with EFBIG instead.
  std::signal(SIGXFSZ, SIG_IGN);
  if (!setup_.notice) {
    setup_.notice = [](const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); };
  }
  // Each ServedProgId adds its own ProgID (only when progIdClaimed is set) and all of its aliases.
  // An id whose bus name is already claimed adds nothing.
  for (const ServedProgId& served : setup_.served) {
    std::vector<std::string> ids;
    if (served.progIdClaimed) ids.push_back(served.progId);
    ids.insert(ids.end(), served.aliases.begin(), served.aliases.end());
    for (const std::string& id : ids) {
      std::optional<std::string> name = busNameOf(id);
      if (!name) throw BusError("'" + id + "' cannot be claimed on the bus: no ProgID");
      bool known = false;
      for (const Claim& c : claims_) known |= c.busName == *name;
      if (!known) claims_.push_back({id, *name});
    }
  }

  sd_bus* raw = nullptr;
  // sd_bus_open_user gives -ENOMEDIUM when it finds no session bus address, so that case gets a
  // message saying how to start one. Any other failure goes through checked.
  if (const int r = sd_bus_open_user(&raw); r == -ENOMEDIUM) {
    throw BusError(
        "no session bus: DBUS_SESSION_BUS_ADDRESS is not set and there is no "
        "$XDG_RUNTIME_DIR/bus (dbus-run-session starts one)");
  } else {
    checked(r, "connect to the session bus");
  }
  BusHandle bus(raw);
  sd_bus_slot* slot = nullptr;
  // The matches are installed before any name is requested. A name handed over later, when the
  // program ahead in the queue ends, is then seen through NameAcquired.
  checked(sd_bus_match_signal(raw, &slot, kDaemon, kDaemonPath, kDaemon, "NameAcquired",
                              &ProgramServer::onNameAcquired, this),
          "watch the names on the session bus");
  acquiredSlot_.reset(slot);
  checked(sd_bus_match_signal(raw, &slot, kDaemon, kDaemonPath, kDaemon, "NameLost",
                              &ProgramServer::onNameLost, this),
          "watch the names on the session bus");
  lostSlot_.reset(slot);

  socket_ = PrivateSocket::open([this](int fd) { accept(fd); });

  Connection::Setup s;
  s.bus = std::move(bus);
  s.side = Side::Program;
  s.direct = false;
  s.label = setup_.programName;
  // Lookups arriving through the daemon and through private peers both go through activeObject.
  s.activeObject = [this](std::string_view progId) { return activeObject(progId); };
  s.peerAddress = socket_->address();
  session_ = Connection::open(std::move(s));

  for (Claim& claim : claims_) {
    // With SD_BUS_NAME_QUEUE, a name held by another program puts this request in the daemon's
    // queue instead of failing. A positive result means the name is owned now; otherwise it is
    // only queued.
    const int r = sd_bus_request_name(session_->bus(), claim.busName.c_str(), SD_BUS_NAME_QUEUE);
    checked(r, "claim " + claim.busName + " on the session bus");
    if (r > 0) {
      claim.owned = true;
    } else {
      say(setup_.programName + ": " + claim.progId +
          " is served by another program; this one waits and takes over when that one ends");
    }
  }
}

ProgramServer::~ProgramServer() {
  *alive_ = false;
  // The peers are closed from a local vector, leaving peers_ empty, so nothing that touches peers_
  // while they close alters the vector being looped over.
  std::vector<std::shared_ptr<Connection>> peers = std::move(peers_);
  for (const auto& peer : peers) peer->close();
  // The signal matches go before the session closes, so the name callbacks, which use this object,
  // stop being delivered.
  acquiredSlot_.reset();
  lostSlot_.reset();
  if (session_) session_->close();
}

bool ProgramServer::owns(std::string_view progId) const {
  // The first claim whose ProgID matches decides the answer. A ProgID without a Claim of its own,
  // such as one whose bus name an earlier id took, answers false.
  for (const Claim& c : claims_)
    if (sameMemberName(c.progId, progId)) return c.owned;
  return false;
}

std::size_t ProgramServer::exportedCount() const {
  // Counts the exports of the session connection and of every peer still listed.
  std::size_t n = session_->exports().size();
  for (const auto& peer : peers_) n += peer->exports().size();
  return n;
}

ObjectRef ProgramServer::activeObject(std::string_view progId) const {
  for (const ServedProgId& served : setup_.served) {
    // Setup order decides between entries. An alias match still looks up served.progId, because
    // the object is registered in the table under that name.
    bool match = served.progIdClaimed && sameMemberName(served.progId, progId);
    for (const std::string& alias : served.aliases) match |= sameMemberName(alias, progId);
    // Only this process's own table: asking the other sources could reach this very server.
    if (match) return runningObjects().getActiveObject(served.progId);
  }
  return nullptr;
}

void ProgramServer::accept(int fd) {
  // Closed peers are pruned first, so the limit counts only connections still open.
  prune();
  // With 256 connections open, a further one is closed at once, and its caller sees the connection
  // end.
  if (peers_.size() >= kMostCallers) {
    // A caller that opens connections without end would take every descriptor of the program.
    close(fd);
    return;
  }
  sd_bus* raw = nullptr;
  if (sd_bus_new(&raw) < 0) {
    close(fd);
    return;
  }
  BusHandle bus(raw);
  sd_id128_t id{};
  if (sd_bus_set_fd(raw, fd, fd) < 0) {
    close(fd);
    return;
  }
  // Each accepted connection acts as the server side of the handshake and gets a fresh random
  // server id.
  if (sd_id128_randomize(&id) < 0 || sd_bus_set_server(raw, 1, id) < 0 || sd_bus_start(raw) < 0)
    return;
  Connection::Setup s;
  s.bus = std::move(bus);
  s.side = Side::Program;
  s.direct = true;
  s.label = "the caller of " + setup_.programName;
  s.activeObject = [this](std::string_view progId) { return activeObject(progId); };
  s.peerAddress = socket_->address();
  // A caller that goes is forgotten once its connection has finished closing.
  s.closed = [this, alive = std::weak_ptr<bool>(alive_)] {
    // The prune is posted to the loop rather than run inside the closing connection's callback.
    // The weak alive_ makes a task that runs after the server is destroyed do nothing.
    EventLoop::forThisThread()->post([this, alive] {
      if (!alive.expired()) prune();
    });
  };
  peers_.push_back(Connection::open(std::move(s)));
}

void ProgramServer::prune() {
  std::erase_if(peers_, [](const std::shared_ptr<Connection>& c) { return !c->isOpen(); });
}

void ProgramServer::say(const std::string& text) const {
  setup_.notice(text);
}

int ProgramServer::onNameAcquired(sd_bus_message* m, void* userdata, sd_bus_error*) {
  auto* server = static_cast<ProgramServer*>(userdata);
  const char* name = nullptr;
  if (sd_bus_message_read_basic(m, 's', &name) < 0) return 0;
  for (Claim& c : server->claims_) {
    // Only names among the claims change state. A claim already owned gets no second notice, and a
    // name shared by no claim is ignored.
    if (c.busName != name || c.owned) continue;
    c.owned = true;
    server->say(server->setup_.programName + ": now serves " + c.progId);
  }
  return 0;
}

int ProgramServer::onNameLost(sd_bus_message* m, void* userdata, sd_bus_error*) {
  auto* server = static_cast<ProgramServer*>(userdata);
  const char* name = nullptr;
  if (sd_bus_message_read_basic(m, 's', &name) < 0) return 0;
  for (Claim& c : server->claims_) {
    // Mirrors onNameAcquired: only claims currently owned are marked lost and announced.
    if (c.busName != name || !c.owned) continue;
    c.owned = false;
    server->say(server->setup_.programName + ": no longer serves " + c.progId);
  }
  return 0;
}

}  // namespace gw::bus
