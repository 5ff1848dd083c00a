// LibreOffice as the running spreadsheet and word processor, answering as the desktop
// applications do: the plain bridge (platform/uno) with the members it answers differently
// computed here (computed_members.h).
#pragma once

namespace gw::adapters::office {

// Makes getActiveObject look in LibreOffice after the session bus (gw::uno::useOfficeBridge),
// its objects' members adapted by computeMember.
void useAdaptedOfficeBridge();

}  // namespace gw::adapters::office
