/*
 * Drives one thread's event sources through an epoll descriptor plus a queue of posted work.
 * Sources are kept weakly under ids that only increase. prepare() brings each source's registered
 * events up to date and finds the earliest deadline. dispatch(), turn() and poll() then process
 * the sources that are ready or due and run the queue. A source that reports -1 or whose owner has
 * gone is forgotten in either pass.
 */
#include "platform/bus/event_loop.h"

#include <poll.h>
#include <sys/epoll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <ctime>
#include <exception>
#include <vector>

#include "platform/bus/sd_bus_handles.h"

namespace gw::bus {

namespace {

constexpr int kEventsPerWait = 32;

std::vector<std::uint64_t> readyIds(const epoll_event* events, int n) {
  std::vector<std::uint64_t> ids;
  // n is -1 when epoll_wait fails (EINTR); clamping keeps reserve sane and the loop adds nothing.
  ids.reserve(static_cast<std::size_t>(std::max(n, 0)));
  for (int i = 0; i < n; ++i) ids.push_back(events[i].data.u64);
  return ids;
}

}  // namespace

std::uint64_t monotonicNow() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  // For example, 2 s and 500000 ns give 2000500 µs.
  return std::uint64_t(ts.tv_sec) * 1000000u + std::uint64_t(ts.tv_nsec) / 1000u;
}

EventLoop::EventLoop() : epoll_(epoll_create1(EPOLL_CLOEXEC)) {
  if (epoll_ < 0) checked(-errno, "create the bus event loop");
}

EventLoop::~EventLoop() {
  close(epoll_);
}

const std::shared_ptr<EventLoop>& EventLoop::forThisThread() {
  // Made on each thread's first call and destroyed at that thread's exit.
  thread_local const std::shared_ptr<EventLoop> loop = std::make_shared<EventLoop>();
  return loop;
}

void EventLoop::add(const std::shared_ptr<EventSource>& source) {
  Watched w;
  w.source = source;
  w.identity = source.get();
  w.fd = source->fd();
  // Ids are never reused, so an epoll event for a forgotten id matches no later source.
  sources_.emplace(nextId_++, w);
  wake();  // an outside event loop watches the new source from its next preparation
}

void EventLoop::remove(const EventSource* source) {
  for (auto it = sources_.begin(); it != sources_.end(); ++it) {
    if (it->second.identity == source) {
      forget(it->first);
      return;
    }
  }
}

void EventLoop::forget(std::uint64_t id) {
  auto it = sources_.find(id);
  if (it == sources_.end()) return;
  // A socket that closed has left the epoll set already; removing it again is harmless.
  if (it->second.inEpoll) epoll_ctl(epoll_, EPOLL_CTL_DEL, it->second.fd, nullptr);
  sources_.erase(it);
}

std::uint64_t EventLoop::prepare() {
  // Queued work gives deadline 0, so the caller does not sleep before running it.
  std::uint64_t next = queue_.empty() ? kNoDeadline : 0;
  std::vector<std::uint64_t> ids;
  ids.reserve(sources_.size());
  // Ids are copied first because forget() erases from sources_ during the walk.
  for (const auto& [id, w] : sources_) ids.push_back(id);
  for (std::uint64_t id : ids) {
    auto it = sources_.find(id);
    if (it == sources_.end()) continue;
    Watched& w = it->second;
    std::shared_ptr<EventSource> source = w.source.lock();
    const int events = source ? source->events() : -1;
    if (events < 0) {
      forget(id);
      continue;
    }
    const std::uint32_t wanted = static_cast<std::uint32_t>(events) & (POLLIN | POLLOUT);
    if (!w.inEpoll || wanted != w.registered) {
      epoll_event e{};
      e.events = wanted;
      e.data.u64 = id;
      if (epoll_ctl(epoll_, w.inEpoll ? EPOLL_CTL_MOD : EPOLL_CTL_ADD, w.fd, &e) == 0) {
        w.inEpoll = true;
        w.registered = wanted;
      } else {
        next = 0;  // process it at once: it will find its socket's state itself
      }
    }
    // source is live here: a null one gave -1 and was forgotten above.
    next = std::min(next, source->deadline());
  }
  return next;
}

void EventLoop::dispatch() {
  epoll_event events[kEventsPerWait];
  const int n = epoll_wait(epoll_, events, kEventsPerWait, 0);
  processDue(readyIds(events, n));
  runQueue();
}

void EventLoop::turn(std::uint64_t timeoutUsec) {
  const std::uint64_t deadline = prepare();
  std::uint64_t wait = timeoutUsec;
  if (deadline != kNoDeadline) {
    const std::uint64_t now = monotonicNow();
    // A deadline already past gives a wait of zero.
    wait = std::min(wait, deadline > now ? deadline - now : 0);
  }
  int ms = -1;
  if (wait != kNoDeadline)
    ms = static_cast<int>(std::min<std::uint64_t>((wait + 999) / 1000, INT_MAX));
  epoll_event events[kEventsPerWait];
  const int n = epoll_wait(epoll_, events, kEventsPerWait, ms);  // EINTR: nothing is ready
  processDue(readyIds(events, n));
  runQueue();
}

bool EventLoop::poll() {
  epoll_event events[kEventsPerWait];
  const int n = epoll_wait(epoll_, events, kEventsPerWait, 0);
  // False only when no socket is ready and nothing is queued.
  if (n <= 0 && queue_.empty()) return false;
  processDue(readyIds(events, n));
  runQueue();
  return true;
}

void EventLoop::linger() {
  if (!servedSinceLinger_) return;
  servedSinceLinger_ = false;
  const std::uint64_t start = monotonicNow();
  std::uint64_t last = start;
  for (;;) {
    const std::uint64_t now = monotonicNow();
    // Stops after 30 µs with no newly served work, or 5000 µs in all.
    if (now - last > kLingerUsec || now - start > kLingerMostUsec) break;
    prepare();  // a reply may have left bytes to write
    if (poll() && servedSinceLinger_) {
      servedSinceLinger_ = false;
      last = monotonicNow();
    }
  }
}

void EventLoop::processDue(const std::vector<std::uint64_t>& ready) {
  std::vector<std::uint64_t> ids;
  ids.reserve(sources_.size());
  for (const auto& [id, w] : sources_) ids.push_back(id);
  const std::uint64_t now = monotonicNow();
  for (std::uint64_t id : ids) {
    auto it = sources_.find(id);
    if (it == sources_.end()) continue;  // removed by an earlier source's processing
    std::shared_ptr<EventSource> source = it->second.source.lock();
    if (!source) {
      forget(id);
      continue;
    }
    const bool isReady = std::find(ready.begin(), ready.end(), id) != ready.end();
    // A source epoll did not report runs only once its deadline has come; kNoDeadline never comes.
    if (!isReady && source->deadline() > now) continue;
    source->process();
    if (source->events() < 0) forget(id);
  }
}

void EventLoop::post(std::function<void()> work) {
  queue_.push_back(std::move(work));
}

void EventLoop::runQueue() {
  while (!queue_.empty()) {
    // The item is moved out before it runs, so work it posts is appended and still runs in this
    // loop.
    std::function<void()> work = std::move(queue_.front());
    queue_.pop_front();
    servedSinceLinger_ = true;
    try {
      work();
    } catch (const std::exception& e) {
      // Queued work answers its own failures; whatever escapes is reported, not thrown into
      // the event loop that called us.
      std::fprintf(stderr, "automation: a queued call failed: %s\n", e.what());
    }
  }
}

void EventLoop::wake() {
  if (wakeup_) wakeup_();
}

}  // namespace gw::bus
