/*
 * Handles SIGINT on POSIX: the handler always records the press, and while the phase is Loading or
 * Saving it also unlinks the registered temporary file, writes a fixed message and ends with
 * kNotConverted through _exit. In other phases the run polls interruptRequested. InterruptsHeld
 * blocks SIGINT so setTemporaryToRemove never leaves the handler a half-copied path.
 */
#include "tools/cli/interrupt.h"

#include <limits.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

#include "tools/cli/cli_run.h"

namespace gw::cli {

namespace {

volatile std::sig_atomic_t interrupted = 0;
volatile std::sig_atomic_t phase = static_cast<int>(RunPhase::Idle);
// Written only while Ctrl-C is held back, read only by the handler.
char temporaryToRemove[PATH_MAX] = {};

extern "C" void onInterrupt(int) {
  interrupted = 1;
  const auto now = static_cast<RunPhase>(phase);
  if (now != RunPhase::Loading && now != RunPhase::Saving) return;
  // Only what a signal handler may call from here on.
  if (temporaryToRemove[0] != '\0') ::unlink(temporaryToRemove);
  static const char kMessage[] = "\ngridwell-cli: ended without converting: cancelled (Ctrl-C)\n";
  ssize_t written = ::write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
  (void)written;
  ::_exit(kNotConverted);
}

}  // namespace

void installInterruptHandler() {
  struct sigaction action {};
  action.sa_handler = onInterrupt;
  sigemptyset(&action.sa_mask);
  // SA_RESTART resumes system calls that a press interrupts during conversion instead of failing
  // them with EINTR.
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGINT, &action, nullptr);
}

void enterPhase(RunPhase next) {
  phase = static_cast<int>(next);
}

RunPhase currentPhase() {
  return static_cast<RunPhase>(phase);
}

bool interruptRequested() {
  return interrupted != 0;
}

void clearInterrupt() {
  interrupted = 0;
}

void setTemporaryToRemove(const std::filesystem::path& path) {
  InterruptsHeld held;
  const std::string& text = path.native();
  // A path needing more bytes than the buffer, its terminator included, empties the entry, so the
  // handler removes nothing rather than a truncated name.
  if (text.size() >= sizeof temporaryToRemove) {
    temporaryToRemove[0] = '\0';
    return;
  }
  std::memcpy(temporaryToRemove, text.c_str(), text.size() + 1);
}

InterruptsHeld::InterruptsHeld() {
  sigset_t interrupt;
  sigemptyset(&interrupt);
  sigaddset(&interrupt, SIGINT);
  ::pthread_sigmask(SIG_BLOCK, &interrupt, &previous_);
}

InterruptsHeld::~InterruptsHeld() {
  ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

}  // namespace gw::cli
