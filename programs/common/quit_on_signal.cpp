#include "programs/common/quit_on_signal.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>

namespace gw::programs {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The pipe the handler writes to and the event loop reads from; -1 until installed.
int signalPipe[2] = {-1, -1};
// The signal that came first; 0 before any.
volatile sig_atomic_t signalled = 0;

// Only what is safe in a signal handler: a write to the pipe, or the default action the second
// time.
void onSignal(int number) {
  if (signalled != 0) {
    ::signal(number, SIG_DFL);
    ::raise(number);
    return;
  }
  signalled = number;
  const int saved = errno;
  const char byte = 1;
  if (::write(signalPipe[1], &byte, 1) < 0) {
    // The pipe is full only when a signal is already waiting to be read.
  }
  errno = saved;
}

}  // namespace

void quitOnTerminationSignals() {
  if (signalPipe[0] >= 0 || ::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  auto* notifier =
      new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
    char bytes[16];
    while (::read(signalPipe[0], bytes, sizeof bytes) > 0) {
    }
    // exit, not quit: a window's question before a changed document goes cannot hold the end
    // up. The status is the shell's for a program ended by that signal.
    QCoreApplication::exit(128 + static_cast<int>(signalled));
  });
  struct sigaction action {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int number : kSignals) ::sigaction(number, &action, nullptr);
}

}  // namespace gw::programs
