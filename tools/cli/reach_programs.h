// Where the live verbs find the running applications beyond this process: on the session bus
// on Linux, in the system's table of running objects (COM) on Windows.
#pragma once

namespace gw::cli {

// Makes getActiveObject look there (once per process).
void reachRunningPrograms();

}  // namespace gw::cli
