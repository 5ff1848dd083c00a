#include "platform/bus/program_client.h"
#include "tools/cli/reach_programs.h"
#ifdef GW_WITH_OFFICE
#include "platform/uno/office_bridge.h"
#endif

namespace gw::cli {

// Our programs on the session bus first, then LibreOffice Calc and Writer when the office
// bridge is built.
void reachRunningPrograms() {
  bus::useSessionBus();
#ifdef GW_WITH_OFFICE
  office::useOfficeBridge();
#endif
}

}  // namespace gw::cli
