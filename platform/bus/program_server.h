// A program's side of automation across processes: it claims the bus names of its ProgIDs on
// the session bus, listens on its private socket, and serves the running objects of this
// process under those ProgIDs to every caller, from this thread's bus loop.
//
// A name another program holds already is queued for: the program says so, and takes the name
// over when the other one ends (the bus daemon hands it on).
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bus/connection.h"
#include "platform/bus/private_socket.h"

namespace gw::bus {

// One object a program serves: the ProgID it is registered under in this process's running-
// object table, and further ProgIDs (versioned ones) that answer with the same object.
struct ServedProgId {
  std::string progId;
  std::vector<std::string> aliases;
  // False: the object answers to its aliases alone, not to `progId` (a stand-in serving as a
  // compatible program in place of the application).
  bool progIdClaimed = true;
};

struct ServerSetup {
  std::string programName;  // in notices: "gridwell-cad"
  std::vector<ServedProgId> served;
  // Where notices go (queued behind another program, name taken over); stderr by default.
  std::function<void(const std::string&)> notice;
};

class ProgramServer {
 public:
  // Connects to the session bus, listens privately and claims the names. Raises BusError when
  // there is no session bus, or a ProgID cannot be a bus name.
  explicit ProgramServer(ServerSetup setup);
  ~ProgramServer();
  ProgramServer(const ProgramServer&) = delete;
  ProgramServer& operator=(const ProgramServer&) = delete;

  // Whether this program holds the bus name of `progId` now (rather than waiting for it).
  bool owns(std::string_view progId) const;
  const std::string& peerAddress() const { return socket_->address(); }
  // Objects handed out and not yet released, over all connections (for tests and notices).
  std::size_t exportedCount() const;
  std::size_t callerConnections() const { return peers_.size(); }
  // Where callers connect directly (a unix socket of this user).
  const std::filesystem::path& peerSocket() const { return socket_->path(); }

  // Private connections open at once; more are refused until some close.
  static constexpr std::size_t kMostCallers = 256;

 private:
  struct Claim {
    std::string progId;
    std::string busName;
    bool owned = false;
  };
  ObjectRef activeObject(std::string_view progId) const;
  void accept(int fd);
  void prune();
  void say(const std::string& text) const;
  static int onNameAcquired(sd_bus_message* m, void* userdata, sd_bus_error* error);
  static int onNameLost(sd_bus_message* m, void* userdata, sd_bus_error* error);

  ServerSetup setup_;
  std::vector<Claim> claims_;
  std::shared_ptr<PrivateSocket> socket_;
  std::shared_ptr<Connection> session_;
  std::vector<std::shared_ptr<Connection>> peers_;
  SlotHandle acquiredSlot_, lostSlot_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace gw::bus
