/*
 * Installs the office bridge with computeMember answering the members LibreOffice answers
 * differently.
 */
#include "adapters/office/adapted_office.h"

#include "adapters/office/computed_members.h"
#include "platform/uno/office_bridge.h"

namespace gw::adapters::office {

void useAdaptedOfficeBridge() {
  gw::uno::useOfficeBridge(&computeMember);
}

}  // namespace gw::adapters::office
