/*
 * Applies an automation server's call log and planted hooks whenever before() forwards a call,
 * which it does only while recording or while hooks exist. A hook matches by class and member
 * name, with "*" matching any. Every matching hook counts the call. Actions run before the first
 * planted failure is raised, and at most one failure is raised per call.
 */
#include "platform/call_hooks.h"

#include "platform/automation_error.h"

namespace gw {

void CallHooks::raiseOn(std::string className, std::string member, When when, std::string message) {
  hooks_.push_back({std::move(className), std::move(member), when, 0, std::move(message), {}});
}

void CallHooks::runOn(std::string className, std::string member, When when,
                      std::function<void()> action) {
  hooks_.push_back({std::move(className), std::move(member), when, 0, {}, std::move(action)});
}

void CallHooks::clearHooks() {
  hooks_.clear();
}

void CallHooks::logAndFire(std::string_view className, std::string_view member, InvokeKind kind) {
  if (recording_) {
    std::string line(className);
    line += '.';
    line += member;
    if (kind == InvokeKind::Put) line += '=';
    log_.push_back(std::move(line));
  }
  if (hooks_.empty()) return;
  // Copy what fires first: an action may plant or clear hooks.
  std::vector<std::function<void()>> actions;
  std::string failure;
  for (Hook& h : hooks_) {
    bool classMatches = h.className == "*" || sameMemberName(h.className, className);
    bool memberMatches = h.member == "*" || sameMemberName(h.member, member);
    if (!classMatches || !memberMatches) continue;
    // seen counts every match, Always hooks included. An Nth hook with n 3 fires only on the call
    // that makes seen 3, so it fires once and never again.
    ++h.seen;
    bool fires = h.when.mode == When::Mode::Always || h.seen == h.when.n;
    if (!fires) continue;
    if (h.action)
      actions.push_back(h.action);
    else if (failure.empty())
      failure = h.message;
  }
  for (auto& a : actions) a();
  if (!failure.empty()) throw AutomationError(failure);
}

}  // namespace gw
