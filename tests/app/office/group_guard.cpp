#include "tests/app/office/group_guard.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <stdexcept>

namespace gw::testing {

namespace {

// The watcher, between fork and _exit: only calls that are safe in a child of a process with
// threads. It outlives a Ctrl-C or a hang-up sent to the test's terminal, and holds none of the
// test's output open (a test runner waits for that to close).
[[noreturn]] void watch(int lifeline, pid_t group) {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) sigaction(signal, &ignore, nullptr);
  const int nothing = open("/dev/null", O_RDWR);
  for (int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) dup2(nothing, stream);
  // Nothing is ever written: the read returns when the last writer, this process, has gone.
  char byte;
  ssize_t got;
  do got = read(lifeline, &byte, 1);
  while (got < 0 && errno == EINTR);
  kill(-group, SIGKILL);
  _exit(0);
}

}  // namespace

GroupGuard::GroupGuard(pid_t group) {
  int pipe[2];
  if (pipe2(pipe, O_CLOEXEC) != 0) throw std::runtime_error("cannot make the guard's pipe");
  watcher_ = fork();
  if (watcher_ < 0)
    throw std::runtime_error("cannot start the watcher of LibreOffice's process group");
  if (watcher_ == 0) {
    close(pipe[1]);
    watch(pipe[0], group);
  }
  close(pipe[0]);
  lifeline_ = pipe[1];
}

GroupGuard::~GroupGuard() {
  close(lifeline_);
  waitpid(watcher_, nullptr, 0);
}

}  // namespace gw::testing
