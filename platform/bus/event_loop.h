// The bus connections of one thread and what drives them. sd-bus connections may not be shared
// between threads, so each thread has its own loop, its own connections and its own served
// calls. A program drives its loop from its own event loop (the Qt adapter watches fd() and
// the deadline prepare() returns, then calls dispatch()); a caller waiting for an answer turns
// it itself (turn()).
//
// Served calls never run inside sd-bus's own processing: a connection's handler only queues
// them (post()), and dispatch() runs the queue after the connections are processed. So a
// served call may itself call another program, or a caller may wait for an answer while
// serving calls made to it meanwhile (a callback, or a program of this very thread): the
// waiting turns dispatch the connections and run the queue again.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>

namespace gw::bus {

// Something the loop watches: a connection, or a socket where connections arrive.
class EventSource {
 public:
  virtual ~EventSource() = default;
  virtual int fd() const = 0;
  // The poll events (POLLIN, POLLOUT) wanted now, or -1 when the source has closed.
  virtual int events() = 0;
  // When the source must be processed even if its socket is quiet (CLOCK_MONOTONIC, µs);
  // UINT64_MAX for never, 0 for now.
  virtual std::uint64_t deadline() = 0;
  // Does what is ready: reads, writes, handles messages. May close the source.
  virtual void process() = 0;
};

inline constexpr std::uint64_t kNoDeadline = UINT64_MAX;

// CLOCK_MONOTONIC in µs, the clock of sd-bus's deadlines.
std::uint64_t monotonicNow();

class EventLoop {
 public:
  EventLoop();
  ~EventLoop();
  EventLoop(const EventLoop&) = delete;
  EventLoop& operator=(const EventLoop&) = delete;

  // This thread's loop.
  static const std::shared_ptr<EventLoop>& forThisThread();

  // The loop watches `source` until it closes or is removed; it keeps no ownership.
  void add(const std::shared_ptr<EventSource>& source);
  void remove(const EventSource* source);

  // Readable whenever a watched socket wants service (an epoll descriptor).
  int fd() const { return epoll_; }
  // Brings the watched events up to date and returns the next deadline (kNoDeadline for none,
  // a past time when work is queued). Call before sleeping on fd().
  std::uint64_t prepare();
  // Processes the sources that are ready or due, then runs the queued work.
  void dispatch();
  // prepare(), sleep on fd() at most `timeoutUsec` or until the next deadline, dispatch().
  void turn(std::uint64_t timeoutUsec);

  // Processes what is ready now, without sleeping and without preparing; false when nothing
  // was. (A waiting caller watches its reply this way for a moment before it sleeps.)
  bool poll();
  // After served calls, watches for the next ones for kLingerUsec since the last, at most
  // kLingerMostUsec in all, before the program's own loop may sleep: the calls of a
  // conversion come one after another, and a processor woken from sleep answers much later
  // than one still awake (on a virtual machine, tens of microseconds per wake).
  void linger();
  static constexpr std::uint64_t kLingerUsec = 30;
  // How long a caller watches for its answer before it sleeps.
  static constexpr std::uint64_t kWatchAnswerUsec = 100;
  static constexpr std::uint64_t kLingerMostUsec = 5000;

  // Runs `work` from the loop, after the connections are processed.
  void post(std::function<void()> work);

  // Told when something happened outside dispatch() that may change what prepare() returns
  // (a reply sent later from a click): an outside event loop then prepares again.
  void setWakeup(std::function<void()> wakeup) { wakeup_ = std::move(wakeup); }
  void wake();

 private:
  struct Watched {
    std::weak_ptr<EventSource> source;
    const EventSource* identity = nullptr;
    int fd = -1;
    std::uint32_t registered = 0;  // the epoll events last set; 0 until first registered
    bool inEpoll = false;
  };

  void forget(std::uint64_t id);
  void processDue(const std::vector<std::uint64_t>& ready);
  void runQueue();

  int epoll_ = -1;
  std::uint64_t nextId_ = 1;
  std::map<std::uint64_t, Watched> sources_;
  std::deque<std::function<void()>> queue_;
  std::function<void()> wakeup_;
  bool servedSinceLinger_ = false;
};

}  // namespace gw::bus
