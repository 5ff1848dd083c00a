// The table of running objects: live automation servers registered under a ProgID.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/variant.h"

namespace gw {

// ProgIDs compare without regard to case; a versioned ProgID ("AutoCAD.Application.16") is
// simply another name.
class RunningObjectTable {
 public:
  using Cookie = std::uint32_t;

  // Registers `object` under `progId`, replacing an earlier registration of that name.
  Cookie registerObject(std::string_view progId, ObjectRef object);
  // Removes a registration; an unknown cookie is ignored.
  void revoke(Cookie cookie);
  void revokeAll();

  // The object registered under `progId`; raises AutomationError when there is none.
  ObjectRef getActiveObject(std::string_view progId) const;
  bool isRegistered(std::string_view progId) const;

 private:
  struct Entry {
    std::string progId;
    ObjectRef object;
  };
  std::map<Cookie, Entry> entries_;
  Cookie next_ = 1;
};

// The process's table, as the platform's GetActiveObject sees it.
RunningObjectTable& runningObjects();

// Obtains the running object of a ProgID as an automation value: this process's table first,
// then the running-object sources in their order (platform/running_object_sources.h). Raises
// the table's error when none has it.
Variant getActiveObject(std::string_view progId);

// What getActiveObject hands out may be passed through a wrapper first, which is given the
// ProgID asked for and the object found and returns what the caller gets (a run that counts its
// calls into each application wraps them so). Setting one returns the one set before, which the
// setter puts back when it is done; an empty function hands out the objects as found.
using ReachedObjectWrap = std::function<ObjectRef(std::string_view progId, ObjectRef found)>;
ReachedObjectWrap wrapReachedObjects(ReachedObjectWrap wrap);

}  // namespace gw
