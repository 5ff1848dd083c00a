// How the desktop program reaches the running CAD program, spreadsheet and word processor: on
// the session bus on Linux (the windows keep turning while a call waits), in the system's table
// of running objects through COM on Windows (where COM pumps the window's messages itself while
// a call to another program waits).
#pragma once

#include <memory>

namespace gw::app {

// Makes getActiveObject look there; what it returns is kept for the program's life.
std::shared_ptr<void> reachRunningPrograms();

}  // namespace gw::app
