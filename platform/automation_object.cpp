/*
 * Out-of-line throwers for the dispatch errors the header declares [[noreturn]]. Each builds its
 * message from the class or parameter name and the member name, then throws AutomationError, whose
 * text is shown to the user.
 */
#include "platform/automation_object.h"

#include <string>

namespace gw {

void CallArgs::missingArgument(std::string_view name, std::string_view member) {
  throw AutomationError("Argument not optional: " + std::string(name) + " of " +
                        std::string(member));
}

void CallArgs::notByReference(std::string_view name, std::string_view member) {
  throw AutomationError("Parameter " + std::string(name) + " of " + std::string(member) +
                        " must be passed by reference");
}

// Example: class "Sheet" and member "Foo" give "Unknown name: Sheet has no member 'Foo'".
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
