#include "app/running_programs.h"
#include "platform/com/com_apartment.h"
#include "platform/com/com_running_objects.h"

namespace gw::app {

std::shared_ptr<void> reachRunningPrograms() {
  // Qt has made the window's thread a single-threaded apartment already; this only joins it.
  com::ensureComInitialized();
  com::usePlatformRunningObjects();
  return nullptr;
}

}  // namespace gw::app
