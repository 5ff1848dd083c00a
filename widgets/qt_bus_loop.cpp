/*
 * Drives a bus event loop from Qt and serves a program's ProgIDs from it. A QtBusLoop runs the
 * loop whenever its descriptor is readable or its timer fires, and then sets the timer to the
 * loop's next deadline. serveOnSessionBus builds a ServedProgram and tells a callback whether
 * another program holds the first ProgID answered. callRunningPrograms sets up the calling side.
 */
#include "widgets/qt_bus_loop.h"

#include <QCoreApplication>
#include <cstdio>

#include "platform/bus/program_client.h"
#include "platform/bus/sd_bus_handles.h"
#include "platform/call_wait.h"

namespace gw::widgets {

// The notifier takes loop_'s descriptor, so loop_ must be set up before it, as the member order
// ensures.
QtBusLoop::QtBusLoop(QObject* parent)
    : QObject(parent),
      loop_(bus::EventLoop::forThisThread()),
      notifier_(loop_->fd(), QSocketNotifier::Read),
      timer_() {
  timer_.setSingleShot(true);
  connect(&notifier_, &QSocketNotifier::activated, this, [this] { turn(); });
  connect(&timer_, &QTimer::timeout, this, [this] { turn(); });
  // A reply sent from a click (a pick answered) may leave bytes to write: prepare again soon.
  loop_->setWakeup([this] { timer_.start(0); });
  // Arming once here sets the first deadline before any event has arrived.
  rearm();
}

QtBusLoop::~QtBusLoop() {
  // Clearing the wakeup keeps the loop from starting a timer that is being destroyed.
  loop_->setWakeup(nullptr);
}

// Dispatch first, then linger, then rearm, so that the next deadline reflects what this turn did.
void QtBusLoop::turn() {
  loop_->dispatch();
  loop_->linger();
  rearm();
}

void QtBusLoop::rearm() {
  const std::uint64_t deadline = loop_->prepare();
  if (deadline == bus::kNoDeadline) {
    timer_.stop();
    return;
  }
  const std::uint64_t now = bus::monotonicNow();
  // Rounds the remaining time up, so the timer never fires before the deadline: a gap of 1500
  // gives 2 ms.
  const std::uint64_t ms = deadline <= now ? 0 : (deadline - now + 999) / 1000;
  // The cap of one day keeps the value within an int.
  timer_.start(static_cast<int>(std::min<std::uint64_t>(ms, 24 * 3600 * 1000)));
}

ServedProgram::ServedProgram(bus::ServerSetup setup)
    : server_(std::make_unique<bus::ProgramServer>(std::move(setup))) {}

std::unique_ptr<ServedProgram> serveOnSessionBus(const std::string& programName,
                                                 const std::string& progId,
                                                 const std::vector<std::string>& moreProgIds,
                                                 bool withoutOwn,
                                                 const std::function<void(bool waiting)>& waiting) {
  bus::ServerSetup setup;
  setup.programName = programName;
  // The own ProgID is claimed unless withoutOwn is set and further ProgIDs exist, so
  // moreProgIds.front() is only read when it is not empty.
  setup.served = {{progId, moreProgIds, !withoutOwn || moreProgIds.empty()}};
  const std::string firstAnswered =
      setup.served.front().progIdClaimed ? progId : moreProgIds.front();
  // The server's notices (queued, taken over, lost) still go to stderr; each one may change
  // whether this program waits. Notices given while the server is being made are read after.
  auto server = std::make_shared<bus::ProgramServer*>(nullptr);
  setup.notice = [server, firstAnswered, waiting](const std::string& text) {
    std::fprintf(stderr, "%s\n", text.c_str());
    if (*server != nullptr && waiting) waiting(!(*server)->owns(firstAnswered));
  };
  try {
    auto served = std::make_unique<ServedProgram>(std::move(setup));
    *server = &served->server();
    // Reports the initial state once, because notices given during construction skipped the
    // callback.
    if (waiting) waiting(!served->server().owns(firstAnswered));
    return served;
  } catch (const bus::BusError& e) {
    std::fprintf(stderr, "%s: not reachable through automation (%s)\n", programName.c_str(),
                 e.what());
    return nullptr;
  }
}

void keepWindowsTurningWhileWaiting() {
  setWhileWaiting([] { QCoreApplication::processEvents(QEventLoop::AllEvents); });
}

std::unique_ptr<QtBusLoop> callRunningPrograms() {
  bus::useSessionBus();
  keepWindowsTurningWhileWaiting();
  return std::make_unique<QtBusLoop>();
}

}  // namespace gw::widgets
