// A caller's side: finds the program that serves a ProgID on the session bus, connects to its
// private socket, and hands out its running object as a proxy (platform/bus/remote_object.h).
// Connections are kept per thread and shared by every ProgID of the same program.
#pragma once

#include <string_view>

#include "platform/variant.h"

namespace gw::bus {

// The running object a program on the session bus serves as `progId`, or nullptr when no
// program holds the ProgID's name (or there is no session bus). Raises AutomationError when a
// program holds the name but cannot be reached, or has no such object running.
ObjectRef findOnSessionBus(std::string_view progId);

// Makes getActiveObject look on the session bus after this process's own table (once per
// process; later calls do nothing).
void useSessionBus();

// Forgets this thread's connections to programs (they close when their last proxy goes).
void forgetProgramConnections();

}  // namespace gw::bus
