// What an automation server does around each call: counting, an optional call log, and
// failures or actions planted by tests ("raise on the third Item of a SelectionSet").
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dispatch.h"

namespace gw {

// When a planted hook fires, counted over the calls that match it since it was planted.
struct When {
  enum class Mode { Always, Nth };
  Mode mode = Mode::Always;
  int n = 0;

  static When always() { return {Mode::Always, 0}; }
  static When next() { return {Mode::Nth, 1}; }              // the next matching call only
  static When nth(int count) { return {Mode::Nth, count}; }  // the count-th matching call (1-based)
};

class CallHooks {
 public:
  // Make calls of `member` on objects of `className` raise. "*" matches any class or member.
  void raiseOn(std::string className, std::string member, When when,
               std::string message = "Automation call failed (planted fault)");
  // Run `action` before the matching call is served (e.g. press Cancel during a read).
  void runOn(std::string className, std::string member, When when, std::function<void()> action);
  void clearHooks();

  // Call log: one line per call, "Class.Member" for get and call, "Class.Member=" for put.
  void setRecording(bool on) { recording_ = on; }
  const std::vector<std::string>& log() const { return log_; }
  void clearLog() { log_.clear(); }

  std::uint64_t callCount() const { return calls_; }

  // Called by an automation object before it serves a call of a known member. Counting is
  // all there is to do on most calls, so only a log or planted hooks leave the inline path.
  void before(std::string_view className, std::string_view member, InvokeKind kind) {
    ++calls_;
    if (recording_ || !hooks_.empty()) logAndFire(className, member, kind);
  }

 private:
  void logAndFire(std::string_view className, std::string_view member, InvokeKind kind);

  struct Hook {
    std::string className;
    std::string member;
    When when;
    int seen = 0;
    std::string message;  // raise when action is empty
    std::function<void()> action;
  };
  std::vector<Hook> hooks_;
  std::vector<std::string> log_;
  bool recording_ = false;
  std::uint64_t calls_ = 0;
};

}  // namespace gw
