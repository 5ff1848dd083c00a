// The system's table of running objects: getActiveObject finds a running application by its
// ProgID there (CLSIDFromProgID, then GetActiveObject), and a server of ours registers its
// objects there for other programs to find.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <string_view>

#include "platform/variant.h"

namespace gw::com {

// The object registered under `progId` in the system's table, or nullptr when no program has
// registered one (or the ProgID is unknown to the system). Raises AutomationError when one is
// registered but cannot be reached.
ObjectRef findActiveObject(std::string_view progId);

// Makes getActiveObject look in the system's table after this process's own (once per
// process; later calls do nothing).
void usePlatformRunningObjects();

// An object of ours registered in the system's table under a ProgID for its lifetime. When
// the system does not know the ProgID yet (no such application installed), the registration
// names it for this user with a class ID of its own, and takes that name away again at its
// end; a ProgID the system knows keeps its class ID and key.
class ActiveObjectRegistration {
 public:
  // Raises AutomationError when the object cannot be registered.
  ActiveObjectRegistration(std::string_view progId, ObjectRef object);
  ~ActiveObjectRegistration();
  ActiveObjectRegistration(const ActiveObjectRegistration&) = delete;
  ActiveObjectRegistration& operator=(const ActiveObjectRegistration&) = delete;

  const std::string& progId() const { return progId_; }

 private:
  // Where this registration named its ProgID, to take the name away at its end.
  enum class NameHolder { None, User, ClassesRoot };
  static NameHolder nameProgId(std::string_view progId, const CLSID& id);
  static NameHolder nameHolder(std::string_view progId);
  void unname();

  std::string progId_;
  unsigned long cookie_ = 0;
  NameHolder namedIn_ = NameHolder::None;
};

}  // namespace gw::com
