#include "platform/bus/program_client.h"
#include "tools/cli/reach_programs.h"

namespace gw::cli {

void reachRunningPrograms() {
  bus::useSessionBus();
}

}  // namespace gw::cli
