// LibreOffice Calc and Writer as the running spreadsheet and word processor: getActiveObject
// ("Excel.Application") and ("Word.Application") reach a LibreOffice that accepts Gridwell's
// connection pipe, and answer with its spreadsheet's and word processor's object models, adapted
// to the members the conversions use by the adapter the caller passes (useOfficeBridge).
//
// Order of the lookup: this process's own table, then our own programs on the session bus, then
// LibreOffice (rank OfficeBridge), so that a stand-in the user started for Gridwell wins.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/uno/member_adapter.h"
#include "platform/variant.h"

namespace gw::uno {

// The name of the pipe LibreOffice accepts Gridwell on: $GRIDWELL_OFFICE_PIPE when set (tests
// and users with several offices), else "gridwell-office".
std::string officePipeName();
// soffice's --accept argument for that pipe.
std::string officeAcceptArgument();

// Whether a LibreOffice accepts connections on the pipe now.
bool officeListening();

// Whether a LibreOffice has opened the pipe called `name`: its socket exists. Asks the office
// nothing, so that a process already connected through another pipe can watch for this one.
bool officePipeOpen(const std::string& name);

// The application object LibreOffice serves as `progId` (Excel.Application or Word.Application,
// versioned or not, any case), bound to the last active spreadsheet or text document; nullptr
// when no LibreOffice listens on the pipe or it has no document of that kind open. Raises
// AutomationError when LibreOffice runs but cannot be reached.
ObjectRef findInOffice(std::string_view progId);

// Makes getActiveObject look in LibreOffice after the session bus (once per process), every
// call on the office's objects asking `adapter` first (nullptr: the office answers every call).
void useOfficeBridge(MemberAdapter adapter);

// Ends the process with `status` at once, its output flushed, when it has reached LibreOffice:
// the bridge's threads still run then, and tearing the UNO libraries down under them at the
// usual exit crashes the process now and then. Returns when LibreOffice was never reached.
void leaveIfOfficeReached(int status);

// The kind of document LibreOffice opened.
enum class OfficeDocumentKind { Spreadsheet, Text, Other };

// Opens `path` in the running LibreOffice, in a window of its own, and makes it the active
// document; raises AutomationError when it cannot (no file, no office, a format it refuses).
OfficeDocumentKind openInOffice(const std::string& path);

// Whether the running LibreOffice has `path` open already (it then shows that document again,
// asking nothing, when told to open it).
bool isOpenInOffice(const std::string& path);

// Selects characters `start` up to `end` (counted from 0, a paragraph break counting one) of the
// active text document, in its window; raises AutomationError when there is none.
void selectInActiveText(std::int64_t start, std::int64_t end);

}  // namespace gw::uno
