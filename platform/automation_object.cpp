#include "platform/automation_object.h"

#include <string>

namespace gw {

void unknownMember(std::string_view className, std::string_view member) {
  throw AutomationError("Unknown name: " + std::string(className) + " has no member '" +
                        std::string(member) + "'");
}

void readOnlyMember(std::string_view className, std::string_view member) {
  throw AutomationError(std::string(className) + "." + std::string(member) + " is read-only");
}

void unreadableMember(std::string_view className, std::string_view member) {
  throw AutomationError(std::string(className) + "." + std::string(member) + " cannot be read");
}

}  // namespace gw
