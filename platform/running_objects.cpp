/*
 * Holds the process's table of registered objects, keyed by cookie, and getActiveObject's lookup:
 * the table first, then the outside sources, then the table's error. What is found may pass
 * through a process-wide wrapper, which a caller swaps in and later restores.
 */
#include "platform/running_objects.h"

#include <mutex>
#include <utility>

#include "platform/automation_error.h"
#include "platform/dispatch.h"
#include "platform/running_object_sources.h"

namespace gw {

RunningObjectTable::Cookie RunningObjectTable::registerObject(std::string_view progId,
                                                              ObjectRef object) {
  // Every earlier entry whose name matches by sameMemberName is removed, so a name has at most one
  // entry.
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (sameMemberName(it->second.progId, progId))
      it = entries_.erase(it);
    else
      ++it;
  }
  // Each registration takes the next number, counting up from 1, rather than reusing the cookie of
  // the entry it replaced.
  Cookie cookie = next_++;
  entries_[cookie] = Entry{std::string(progId), std::move(object)};
  return cookie;
}

void RunningObjectTable::revoke(Cookie cookie) {
  entries_.erase(cookie);
}

void RunningObjectTable::revokeAll() {
  entries_.clear();
}

bool RunningObjectTable::isRegistered(std::string_view progId) const {
  for (const auto& [cookie, e] : entries_)
    if (sameMemberName(e.progId, progId)) return true;
  return false;
}

ObjectRef RunningObjectTable::getActiveObject(std::string_view progId) const {
  for (const auto& [cookie, e] : entries_)
    if (sameMemberName(e.progId, progId)) return e.object;
  throw AutomationError("Operation unavailable: no running object is registered as '" +
                        std::string(progId) + "'");
}

RunningObjectTable& runningObjects() {
  static RunningObjectTable table;
  return table;
}

namespace {

// The wrapper of what getActiveObject hands out; set and read from any thread.
struct ReachedObjectWrapper {
  std::mutex mutex;
  ReachedObjectWrap wrap;
};

ReachedObjectWrapper& reachedObjectWrapper() {
  static ReachedObjectWrapper wrapper;
  return wrapper;
}

ObjectRef findRunningObject(std::string_view progId) {
  RunningObjectTable& table = runningObjects();
  // The table is checked before the sources, so an object this process registered shadows one
  // running elsewhere under the same ProgID.
  if (table.isRegistered(progId)) return table.getActiveObject(progId);
  if (ObjectRef elsewhere = findInRunningObjectSources(progId)) return elsewhere;
  return table.getActiveObject(progId);  // raises the error of an absent ProgID
}

}  // namespace

Variant getActiveObject(std::string_view progId) {
  ObjectRef found = findRunningObject(progId);
  // The wrapper is copied under the lock and called after it is released, so a wrapper may itself
  // call wrapReachedObjects without blocking on the mutex.
  ReachedObjectWrap wrap;
  {
    ReachedObjectWrapper& wrapper = reachedObjectWrapper();
    std::lock_guard lock(wrapper.mutex);
    wrap = wrapper.wrap;
  }
  return Variant(wrap ? wrap(progId, std::move(found)) : std::move(found));
}

ReachedObjectWrap wrapReachedObjects(ReachedObjectWrap wrap) {
  ReachedObjectWrapper& wrapper = reachedObjectWrapper();
  std::lock_guard lock(wrapper.mutex);
  return std::exchange(wrapper.wrap, std::move(wrap));
}

}  // namespace gw
