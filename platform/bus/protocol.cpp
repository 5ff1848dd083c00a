#include "platform/bus/protocol.h"

#include "platform/dispatch.h"

namespace gw::bus {

bool waitsForPerson(std::string_view member) {
  // The CAD program's interactive members: points, corners, distances, angles, entities,
  // typed input, and selections made on screen.
  static constexpr std::string_view kInteractive[] = {
      "GetPoint",     "GetCorner", "GetDistance", "GetAngle",   "GetOrientation", "GetEntity",
      "GetSubEntity", "GetString", "GetKeyword",  "GetInteger", "GetReal",        "SelectOnScreen"};
  for (std::string_view name : kInteractive)
    if (sameMemberName(member, name)) return true;
  return false;
}

}  // namespace gw::bus
