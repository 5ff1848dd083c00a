// The socket where callers connect to a program directly, without the bus daemon in between
// (a round trip through the daemon costs about twice as much). It lives in a folder of its own,
// readable by this user only, under $XDG_RUNTIME_DIR (or the temporary folder where that is not
// set); only connections of this user are taken. Nothing listens on the network.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/bus/event_loop.h"

namespace gw::bus {

class PrivateSocket : public EventSource {
 public:
  // Takes each accepted connection's socket (non-blocking, close-on-exec).
  using Accepted = std::function<void(int fd)>;

  // Creates the folder and the listening socket; raises BusError when it cannot.
  static std::shared_ptr<PrivateSocket> open(Accepted accepted);
  ~PrivateSocket() override;

  // The D-Bus address callers connect to ("unix:path=...").
  const std::string& address() const { return address_; }
  const std::filesystem::path& path() const { return path_; }

  int fd() const override { return fd_; }
  int events() override;
  std::uint64_t deadline() override;
  void process() override;

  // How long accepting rests when the process is out of descriptors.
  static constexpr std::uint64_t kRetryAcceptUsec = 100'000;

 private:
  PrivateSocket() = default;

  std::shared_ptr<EventLoop> loop_ = EventLoop::forThisThread();
  int fd_ = -1;
  std::filesystem::path folder_;
  std::filesystem::path path_;
  std::string address_;
  Accepted accepted_;
  std::uint64_t resumeAt_ = 0;  // while out of descriptors: when to accept again
};

// A path as the value of a D-Bus address ("unix:path=" + this): bytes other than
// [-0-9A-Za-z_/.\*] written "%xx".
std::string addressEscaped(const std::string& value);

}  // namespace gw::bus
