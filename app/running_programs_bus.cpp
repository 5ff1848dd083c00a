/*
 * Keeps the object the bus helper returns for the caller to hold.
 */
#include "app/running_programs.h"
#include "widgets/qt_bus_loop.h"

namespace gw::app {

std::shared_ptr<void> reachRunningPrograms() {
  return widgets::callRunningPrograms();
}

}  // namespace gw::app
