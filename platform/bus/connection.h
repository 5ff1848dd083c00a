// One sd-bus connection of this thread: to the session bus, or a private connection between a
// caller and a program. It serves the objects its side hands out (Invoke, Release), makes the
// calls of its side's proxies, and waits for their answers while the thread's loop turns.
//
// Its jobs, a source file each: its lifetime and the loop's view of it (connection.cpp), the
// calls it makes (connection_calling.cpp), the object references that cross it
// (connection_references.cpp), and what it serves (connection_serving.cpp; one served call and
// the reading of its message in served_call.h).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "platform/bus/event_loop.h"
#include "platform/bus/object_exports.h"
#include "platform/bus/sd_bus_handles.h"
#include "platform/bus/value_codec.h"
#include "platform/caller_watch.h"

namespace gw::bus {

// Which end of the protocol a connection is: a program serves its objects at kProgramPath and
// GetActiveObject/PeerAddress; a caller serves at kCallerPath only what it passes along.
enum class Side { Program, Caller };

class RemoteObject;

class Connection : public EventSource, public std::enable_shared_from_this<Connection> {
 public:
  struct Setup {
    BusHandle bus;
    Side side = Side::Caller;
    bool direct = true;  // a private connection with one caller, not the session bus
    bool serve = true;   // serves objects (a caller's lookup connection serves nothing)
    std::string label;   // names the other end in messages ("AutoCAD.Application")
    // Program side: what GetActiveObject answers (raises AutomationError for an unknown ProgID)
    // and what PeerAddress answers.
    std::function<ObjectRef(std::string_view progId)> activeObject;
    std::string peerAddress;
    // Told once when the connection has closed.
    std::function<void()> closed;
  };

  // ---- lifetime ----

  // Starts serving (when asked) and joins this thread's loop.
  static std::shared_ptr<Connection> open(Setup setup);
  ~Connection() override;

  int fd() const override;
  int events() override;
  std::uint64_t deadline() override;
  void process() override;

  bool isOpen() const;
  // Whether the other end of a private connection has left more messages unread than any
  // caller waiting for its answers would: one that sends calls and never reads the answers
  // would have them pile up in this program's memory. Such a connection is closed.
  bool tooManyUnsent() const;
  static constexpr std::uint64_t kMostUnsentMessages = 256;
  // Closes the connection: pending calls fail, everything handed out is released.
  void close();
  sd_bus* bus() const { return bus_.get(); }
  const std::string& label() const { return label_; }
  Side side() const { return side_; }
  bool onOwnThread() const { return std::this_thread::get_id() == owner_; }
  const std::shared_ptr<EventLoop>& loop() const { return loop_; }
  ExportTable& exports() { return exports_; }

  // ---- calling ----

  // A method call to the other end (`destination` on the session bus).
  MessageHandle newCall(const char* path, const char* interface, const char* member,
                        const char* destination = nullptr);
  // Sends `request` and turns the loop until its answer comes, running the thread's
  // while-waiting hook now and then. Returns the reply; raises AutomationError for an error
  // reply, with the program's own text for an automation error. `what` names the call in
  // messages ("Document.SaveAs").
  MessageHandle call(MessageHandle request, std::uint64_t timeoutUsec, const std::string& what);
  // The same, returning an error reply as it came.
  MessageHandle exchange(MessageHandle request, std::uint64_t timeoutUsec, const std::string& what);

  // ---- object references ----

  // The proxy of an object of the other end at `path`, counting one more reference received.
  ObjectRef importObject(const std::string& path);
  // A proxy went: the other end may release its object.
  void releaseImport(const std::string& path, std::uint32_t received);

  // How object references cross this connection in a message to or from `caller`.
  class Paths : public ObjectPaths {
   public:
    Paths(Connection& connection, std::string caller)
        : connection_(connection), caller_(std::move(caller)) {}
    std::string pathOf(const ObjectRef& object) override;
    ObjectRef objectAt(const std::string& path) override;

   private:
    Connection& connection_;
    std::string caller_;
  };

 private:
  explicit Connection(Setup setup);
  void handleClosed();

  // The program a call goes to, as a run that gives up on it names it.
  std::string programOf(sd_bus_message* request) const;
  // Tells the program that this side no longer waits for `request` (the hook raised, or the
  // call's time ran out): a member waiting for a person ends, a call not yet begun is dropped.
  void abandon(sd_bus_message* request);
  std::string goneText(const std::string& what) const;

  std::string peerRoot() const;

  void installServing();
  std::string callerOf(sd_bus_message* m) const;
  void trackCaller(const std::string& caller);
  // A served call's watch, told when its caller leaves before the answer (`caller` as in
  // callerOf; "" on a private connection, whose one caller leaves when it closes).
  void watchCaller(const std::string& caller, std::uint64_t cookie,
                   const std::shared_ptr<CallerWatch>& watch);
  // The caller gave up waiting for its call `cookie`: its watch is told as if the caller left.
  void callAbandoned(const std::string& caller, std::uint64_t cookie);
  // Whether `caller` still waits for the answer to its call `cookie`.
  bool awaits(const std::string& caller, std::uint64_t cookie) const;
  // Tells the watches of the calls `caller` still waits for (every caller's when nullptr).
  void callerLeft(const std::string* caller);

  static int onInvoke(sd_bus_message* m, void* userdata, sd_bus_error* error);
  static int onRelease(sd_bus_message* m, void* userdata, sd_bus_error* error);
  static int onAbandon(sd_bus_message* m, void* userdata, sd_bus_error* error);
  static int onGetActiveObject(sd_bus_message* m, void* userdata, sd_bus_error* error);
  static int onPeerAddress(sd_bus_message* m, void* userdata, sd_bus_error* error);
  static int findRoot(sd_bus* bus, const char* path, const char* interface, void* userdata,
                      void** found, sd_bus_error* error);
  static int findObject(sd_bus* bus, const char* path, const char* interface, void* userdata,
                        void** found, sd_bus_error* error);
  static int listObjects(sd_bus* bus, const char* prefix, void* userdata, char*** nodes,
                         sd_bus_error* error);
  static int onCallerGone(sd_bus_track* track, void* userdata);

  BusHandle bus_;
  Side side_;
  bool direct_;
  bool serve_;
  std::string label_;
  std::function<ObjectRef(std::string_view)> activeObject_;
  std::string peerAddress_;
  std::function<void()> closed_;
  bool closedTold_ = false;
  std::thread::id owner_;
  std::uint64_t id_;
  std::shared_ptr<EventLoop> loop_;
  ExportTable exports_;
  std::map<std::string, std::weak_ptr<RemoteObject>> imports_;
  std::map<std::string, TrackHandle> tracks_;  // session bus callers holding references
  struct WaitingCall {
    std::uint64_t cookie;  // of the caller's Invoke message
    std::weak_ptr<CallerWatch> watch;
  };
  std::multimap<std::string, WaitingCall> waitingCallers_;  // calls not answered
  SlotHandle programSlot_, objectSlot_, enumeratorSlot_;
};

// The time limit of every call that does not wait for a person: 120 s, or the seconds
// GRIDWELL_CALL_TIMEOUT gives. A run's calls to one program share it (platform/run_call_limit.h).
void setCallTimeout(std::uint64_t usec);
std::uint64_t callTimeout();

}  // namespace gw::bus
