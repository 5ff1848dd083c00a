// A session bus of the test's own, never the user's, and programs started on it.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace gw::testing {

// Starts a dbus-daemon for the test and points this process (and the programs it starts) at it
// through DBUS_SESSION_BUS_ADDRESS; the programs' private sockets go into a fresh folder given
// as XDG_RUNTIME_DIR. Both are put back, and the daemon stopped, when it goes.
class PrivateBus {
 public:
  PrivateBus();
  ~PrivateBus();
  PrivateBus(const PrivateBus&) = delete;
  PrivateBus& operator=(const PrivateBus&) = delete;

  const std::string& address() const { return address_; }
  const std::filesystem::path& folder() const { return folder_; }

 private:
  pid_t daemon_ = -1;
  std::string address_;
  std::filesystem::path folder_;
  std::optional<std::string> previousAddress_;
  std::optional<std::string> previousRuntime_;
};

// A program started by the test, its output kept in files; killed when it goes.
class ChildProgram {
 public:
  ChildProgram(std::vector<std::string> argv, const std::filesystem::path& outputFolder);
  ~ChildProgram();
  ChildProgram(const ChildProgram&) = delete;
  ChildProgram& operator=(const ChildProgram&) = delete;

  pid_t pid() const { return pid_; }
  void kill(int signal);
  // Waits for its end; its exit status, or nothing when it still runs after `limit`.
  std::optional<int> wait(std::chrono::milliseconds limit);
  bool running();
  std::string errorOutput() const;
  std::string output() const;

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
  std::filesystem::path out_, err_;
};

// Checks `condition` until it holds or `limit` passes, running `between` in between (which
// turns the bus loop, processes window events or just sleeps a little).
bool waitUntil(const std::function<bool()>& condition, const std::function<void()>& between,
               std::chrono::milliseconds limit = std::chrono::seconds(20));

// Whether `busName` has an owner on the session bus now.
bool nameHasOwner(const std::string& busName);

}  // namespace gw::testing
