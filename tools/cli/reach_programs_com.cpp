/*
 * Points getActiveObject at the platform's running-object lookup.
 */
#include "platform/com/com_running_objects.h"
#include "tools/cli/reach_programs.h"

namespace gw::cli {

void reachRunningPrograms() {
  com::usePlatformRunningObjects();
}

}  // namespace gw::cli
