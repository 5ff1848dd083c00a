/*
 * Brings up a private X desktop for tests by spawning Xvfb, then openbox, then optionally trayer,
 * each as a child process whose pid is appended to started_ in start order so the destructor can
 * end them in reverse. Xvfb picks its own display number and writes it into a pipe; that number
 * becomes display_ and the DISPLAY variable, which the later children inherit through environ.
 * Each step's readiness is checked through an XProbe connection and polled against one deadline
 * per call. The first failing step returns a Started naming the program, and whatever was already
 * started stays in started_ for the destructor.
 */
#include "tests/app/desktop/x_desktop.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/app/desktop/x_probe.h"

extern char** environ;

namespace gw::testing {

namespace {

using Clock = std::chrono::steady_clock;

// Starts `argv` with its output sent to /dev/null; it inherits every descriptor opened without
// close-on-exec. 0 when the program is not installed.
pid_t spawn(const std::vector<std::string>& argv) {
  // The child's descriptors 0 to 2 are reopened on /dev/null; other descriptors without
  // close-on-exec stay open in the child, which is how Xvfb receives the pipe's write end.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawnp searches PATH for args[0]; any nonzero result, not only a missing program, comes
  // back as pid 0.
  const int failed = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return failed == 0 ? pid : 0;
}

bool exited(pid_t pid) {
  int status = 0;
  // With WNOHANG, waitpid gives 0 while the child runs, its pid once it has ended (reaping it),
  // and -1 on error, so only an ended child yields true.
  return waitpid(pid, &status, WNOHANG) == pid;
}

// Reads the display number Xvfb writes once it accepts connections; empty when it ends first.
std::string readDisplayNumber(int fd, Clock::time_point deadline) {
  std::string number;
  while (Clock::now() < deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    pollfd ready{fd, POLLIN, 0};
    // The extra millisecond stops a remaining time that rounds down to 0 from turning poll into a
    // check that does not wait; a timeout or error ends the wait with an empty result.
    if (poll(&ready, 1, static_cast<int>(left.count()) + 1) <= 0) break;
    char c = 0;
    // A read of 0 means every write end is closed, so Xvfb ended without writing a line. Example:
    // Xvfb writes "1\n", the loop collects "1" and returns it.
    if (read(fd, &c, 1) <= 0) break;
    if (c == '\n') return number;
    number.push_back(c);
  }
  return {};
}

// Polls `ready` until it holds, `gone` says the program behind it ended, or the time is up.
template <class Ready, class Gone>
bool waitUntil(Ready ready, Gone gone, Clock::time_point deadline) {
  // ready is tested before the deadline, so a state already reached counts even when the time is
  // up; otherwise it is polled every 10 ms.
  while (!ready()) {
    if (gone() || Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

XDesktop::Started notInstalled(const char* program, const char* package) {
  return {XDesktop::Outcome::NotInstalled, std::string(program) + " is not installed (package " +
                                               package + ", scripts/setup.sh installs it)"};
}

XDesktop::Started failed(std::string why) {
  return {XDesktop::Outcome::Failed, std::move(why)};
}

}  // namespace

XDesktop::Started XDesktop::start(std::chrono::milliseconds timeout) {
  // Taken before the display is started, so the tray wait below gets only what is left of the same
  // timeout.
  const Clock::time_point deadline = Clock::now() + timeout;
  if (Started ready = startDisplayAndWindowManager(timeout); ready.outcome != Outcome::Ready)
    return ready;
  XProbe probe(display_);
  const pid_t trayHost = spawn({"trayer", "--edge", "bottom", "--align", "right"});
  if (trayHost == 0) return notInstalled("trayer", "trayer");
  started_.push_back(trayHost);
  if (!waitUntil([&] { return probe.hasTray(); }, [&] { return exited(trayHost); }, deadline))
    return failed("trayer did not take the tray of display " + display_);
  return {Outcome::Ready, {}};
}

XDesktop::Started XDesktop::startWithoutTray(std::chrono::milliseconds timeout) {
  return startDisplayAndWindowManager(timeout);
}

XDesktop::Started XDesktop::startDisplayAndWindowManager(std::chrono::milliseconds timeout) {
  const Clock::time_point deadline = Clock::now() + timeout;

  int pipeFds[2];
  if (pipe(pipeFds) != 0) return failed("no pipe for Xvfb's display number");
  // Only the read end is close-on-exec, so no child holds it; the write end must stay inheritable
  // for Xvfb to write to it by the number passed with -displayfd.
  fcntl(pipeFds[0], F_SETFD, FD_CLOEXEC);
  const pid_t xvfb =
      spawn({"Xvfb", "-displayfd", std::to_string(pipeFds[1]), "-screen", "0",
             std::to_string(kWidth) + "x" + std::to_string(kHeight) + "x24", "-nolisten", "tcp"});
  // The parent drops its write end right after spawning, so when Xvfb exits no writer is left and
  // the read sees end-of-file instead of waiting out the deadline.
  close(pipeFds[1]);
  if (xvfb == 0) {
    close(pipeFds[0]);
    return notInstalled("Xvfb", "xvfb");
  }
  started_.push_back(xvfb);
  const std::string number = readDisplayNumber(pipeFds[0], deadline);
  close(pipeFds[0]);
  if (number.empty()) return failed("Xvfb did not open a display");
  display_ = ":" + number;
  // Overwrites any inherited DISPLAY; openbox and trayer are spawned with this environment and so
  // open the private display.
  setenv("DISPLAY", display_.c_str(), 1);

  XProbe probe(display_);
  if (!probe.connected()) return failed("cannot connect to Xvfb's display " + display_);

  const pid_t windowManager = spawn({"openbox", "--sm-disable"});
  if (windowManager == 0) return notInstalled("openbox", "openbox");
  started_.push_back(windowManager);
  if (!waitUntil([&] { return probe.hasWindowManager(); }, [&] { return exited(windowManager); },
                 deadline))
    return failed("openbox did not take over display " + display_);
  return {Outcome::Ready, {}};
}

XDesktop::~XDesktop() {
  // Reverse start order: trayer, openbox, then Xvfb. Each SIGTERM is followed by a blocking
  // waitpid, so the child is reaped before the next one is signalled.
  for (auto it = started_.rbegin(); it != started_.rend(); ++it) {
    kill(*it, SIGTERM);
    int status = 0;
    waitpid(*it, &status, 0);
  }
}

int XDesktop::exitStatusUnlessReady(const Started& started) {
  if (started.outcome == Outcome::Ready) return -1;
  const bool missing = started.outcome == Outcome::NotInstalled;
  std::fprintf(stderr, "desktop tests %s: %s\n", missing ? "skipped" : "cannot run",
               started.why.c_str());
  // Example: a missing openbox prints "desktop tests skipped: openbox is not installed (...)" and
  // returns 77.
  return missing ? 77 : 1;
}

}  // namespace gw::testing
