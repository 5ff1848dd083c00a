#include "platform/bus/program_client.h"
#include "tools/cli/reach_programs.h"
#ifdef GW_WITH_OFFICE
#include "adapters/office/adapted_office.h"
#endif

namespace gw::cli {

// Our programs on the session bus first, then LibreOffice Calc and Writer when the office
// bridge is built.
void reachRunningPrograms() {
  bus::useSessionBus();
#ifdef GW_WITH_OFFICE
  adapters::office::useAdaptedOfficeBridge();
#endif
}

}  // namespace gw::cli
