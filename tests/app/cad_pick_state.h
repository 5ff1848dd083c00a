// Whether the CAD program on the bus still has a pick waiting, as the window tests ask it: a pick
// of ours is refused at once then ("busy: …"); otherwise it waits, and we give it up ("free").
#pragma once

#include <string>

#include "platform/automation.h"
#include "platform/automation_error.h"
#include "platform/call_wait.h"

namespace gw::app {

inline std::string cadPickState() {
  Variant utility = getActiveObject("AutoCAD.Application").get("ActiveDocument").get("Utility");
  ScopedWhileWaiting giveUp([] { throw AutomationError("given up"); });
  try {
    utility.callWaitingForPerson("GetPoint", {Omitted, "probe"});
    return "answered";
  } catch (const AutomationError& e) {
    return std::string(e.what()) == "given up" ? "free" : std::string("busy: ") + e.what();
  }
}

}  // namespace gw::app
