/*
 * Runs a private dbus-daemon and child programs for the tests, and reaps them. PrivateBus reads
 * the address the daemon prints on a pipe, then points this process's session bus and runtime
 * folder at it until it is destroyed. ChildProgram captures a program's output in files and keeps
 * its exit status once it has been reaped. Both start processes through spawn, which ties the
 * child's life to this process.
 */
#include "tests/support/private_bus.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

namespace gw::testing {

namespace {

std::optional<std::string> environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::optional<std::string>(value) : std::nullopt;
}

void restore(const char* name, const std::optional<std::string>& value) {
  if (value)
    setenv(name, value->c_str(), 1);
  else
    unsetenv(name);
}

// Starts `argv` with its standard streams on the given descriptors (-1: /dev/null). The program
// is killed when the test process ends, even by a crash, so that no daemon outlives a test
// (and keeps the test runner waiting on its output).
pid_t spawn(const std::vector<std::string>& argv, int in, int out, int err) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("cannot start " + argv.front());
  if (pid == 0) {
    // Only calls that are safe between fork and exec.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // If the parent died before prctl took effect, no signal would ever come, so the child exits
    // here rather than run as an orphan.
    if (getppid() != parent) _exit(127);
    const int nothing = open("/dev/null", O_RDWR);
    // dup2 leaves these copies without close-on-exec, so they stay open across exec while any
    // O_CLOEXEC originals close.
    dup2(in >= 0 ? in : nothing, STDIN_FILENO);
    dup2(out >= 0 ? out : nothing, STDOUT_FILENO);
    dup2(err >= 0 ? err : nothing, STDERR_FILENO);
    execvp(args[0], args.data());
    _exit(127);
  }
  return pid;
}

std::string fileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

PrivateBus::PrivateBus() {
  char pattern[] = "/tmp/gw-private-bus.XXXXXX";
  if (!mkdtemp(pattern)) throw std::runtime_error("cannot make a folder for the private bus");
  folder_ = pattern;

  int pipe[2];
  // With close-on-exec the read end never reaches the daemon, and the write end still becomes its
  // stdout through dup2.
  if (pipe2(pipe, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
  daemon_ = spawn({"dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address"}, -1,
                  pipe[1], -1);
  // Once our own write end is closed, read returns 0 if the daemon exits without printing, so it
  // cannot block forever.
  close(pipe[1]);
  std::string line;
  char c;
  while (read(pipe[0], &c, 1) == 1 && c != '\n') line += c;
  close(pipe[0]);
  if (line.empty()) throw std::runtime_error("dbus-daemon gave no address");
  address_ = line;

  // The old values are saved before being overwritten, so that the destructor can put them back,
  // or unset them if they were absent.
  previousAddress_ = environment("DBUS_SESSION_BUS_ADDRESS");
  previousRuntime_ = environment("XDG_RUNTIME_DIR");
  setenv("DBUS_SESSION_BUS_ADDRESS", address_.c_str(), 1);
  setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);
}

PrivateBus::~PrivateBus() {
  restore("DBUS_SESSION_BUS_ADDRESS", previousAddress_);
  restore("XDG_RUNTIME_DIR", previousRuntime_);
  if (daemon_ > 0) {
    ::kill(daemon_, SIGTERM);
    // Waiting reaps the daemon, so it does not stay behind as a zombie.
    waitpid(daemon_, nullptr, 0);
  }
  std::error_code ec;
  // The error_code form keeps the destructor from throwing.
  std::filesystem::remove_all(folder_, ec);
}

ChildProgram::ChildProgram(std::vector<std::string> argv, const std::filesystem::path& folder) {
  static int counter = 0;
  // The counter keeps names apart when one process starts the same program more than once, for
  // example prog.4242.1 and then prog.4242.2.
  const std::string stem = std::filesystem::path(argv.front()).filename().string() + "." +
                           std::to_string(getpid()) + "." + std::to_string(++counter);
  out_ = folder / (stem + ".out");
  err_ = folder / (stem + ".err");
  const int out = open(out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  const int err = open(err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  // If an open failed, it returned -1, and spawn then sends that stream to /dev/null.
  pid_ = spawn(argv, -1, out, err);
  close(out);
  close(err);
}

ChildProgram::~ChildProgram() {
  if (running()) {
    ::kill(pid_, SIGKILL);
    wait(std::chrono::seconds(10));
  }
}

void ChildProgram::kill(int signal) {
  // Checking running first means no signal is sent to a pid that has already been reaped.
  if (running()) ::kill(pid_, signal);
}

bool ChildProgram::running() {
  // Once the child is reaped, its pid is not waited on again, and the cached status answers
  // instead.
  if (status_) return false;
  int status = 0;
  if (waitpid(pid_, &status, WNOHANG) == pid_) {
    // A child killed by a signal counts as 128 plus the signal's number, so SIGKILL gives 137.
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return false;
  }
  return true;
}

std::optional<int> ChildProgram::wait(std::chrono::milliseconds limit) {
  // This polls every 5 ms, and status_ stays empty if the limit passes first.
  waitUntil([this] { return !running(); },
            [] { std::this_thread::sleep_for(std::chrono::milliseconds(5)); }, limit);
  return status_;
}

std::string ChildProgram::errorOutput() const {
  return fileText(err_);
}
std::string ChildProgram::output() const {
  return fileText(out_);
}

bool waitUntil(const std::function<bool()>& condition, const std::function<void()>& between,
               std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    // The condition is tested before the deadline is checked, so even a zero limit tests it once.
    if (std::chrono::steady_clock::now() > end) return false;
    between();
  }
  return true;
}

bool nameHasOwner(const std::string& busName) {
  sd_bus* bus = nullptr;
  if (sd_bus_open_user(&bus) < 0) return false;
  sd_bus_message* reply = nullptr;
  int owned = 0;
  const int r = sd_bus_call_method(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                   "org.freedesktop.DBus", "NameHasOwner", nullptr, &reply, "s",
                                   busName.c_str());
  // If the connection or the call fails, owned stays 0 and the answer is false.
  if (r >= 0) sd_bus_message_read(reply, "b", &owned);
  sd_bus_message_unref(reply);
  sd_bus_flush_close_unref(bus);
  return owned != 0;
}

}  // namespace gw::testing
