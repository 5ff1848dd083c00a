// gridwell-office: LibreOffice started for Gridwell, with a document opened and selected in.
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/automation.h"
#include "platform/automation_error.h"
#include "platform/prog_ids.h"
#include "platform/uno/office_bridge.h"
#include "tools/office/lock_file.h"
#include "tools/office/office_arguments.h"
#include "tools/office/office_process.h"

using namespace gw;
using namespace gw::office;

namespace {

volatile std::sig_atomic_t endRequested = 0;

void requestEnd(int) {
  endRequested = 1;
}

// Opens the file and selects in it, through the same object models the conversions use.
// A lock file beside the document would have LibreOffice ask, in a dialog nobody sees, whether
// to open it anyway, and wait for the answer for ever: refused here, or removed with --force.
void clearLockFile(const OfficeArguments& args) {
  try {
    if (const auto note = clearForOpening(*args.file, args.force))
      std::printf("gridwell-office: %s\n", note->c_str());
  } catch (const DocumentLocked& e) {
    throw AutomationError(e.what());
  }
}

void openAndSelect(const OfficeArguments& args) {
  const uno::OfficeDocumentKind kind = uno::openInOffice(*args.file);
  if (!args.select) return;
  if (kind == uno::OfficeDocumentKind::Spreadsheet) {
    Variant excel(uno::findInOffice(kSpreadsheetProgId));
    excel.get("ActiveSheet").get("Range", {Arg(*args.select)}).call("Select");
  } else if (kind == uno::OfficeDocumentKind::Text) {
    const auto span = characterSpan(*args.select);
    if (!span)
      throw AutomationError("--select takes START:END in a text, not '" + *args.select + "'");
    uno::selectInActiveText(span->first, span->second);
  } else {
    throw AutomationError(*args.file + " is neither a workbook nor a text: nothing to select in");
  }
}

int leave(int status) {
  uno::leaveIfOfficeReached(status);
  return status;
}

bool waitUntilListening(OfficeProcess& office) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(90);
  while (std::chrono::steady_clock::now() < limit && !endRequested) {
    if (uno::officeListening()) return true;
    // The wrapper hands its arguments to an office already running for the same profile and
    // ends; that office then accepts on the pipe too.
    if (office.ended()) return uno::officeListening();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

// The pipe the office accepts on while it starts and gridwell-office opens and selects: a caller
// that polls Gridwell's pipe meanwhile finds no office, rather than one that is still starting
// (a connection then can bring it down) or a document not yet selected in.
std::string startingPipeName(const std::string& publicPipe) {
  return publicPipe + "-starting-" + std::to_string(::getpid());
}

// Opens Gridwell's own pipe once the document is ready and waits until it accepts.
bool openToCallers(OfficeProcess& office, const std::string& publicPipe) {
  if (!office.acceptAlso("--accept=pipe,name=" + publicPipe + ";urp;")) return false;
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < limit && !endRequested && !office.ended()) {
    if (uno::officePipeOpen(publicPipe)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  OfficeArguments args;
  try {
    args = parseOfficeArguments(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const UsageError& e) {
    std::fprintf(stderr, "gridwell-office: %s\n\n%s", e.what(), officeHelp().c_str());
    return 2;
  }
  if (args.help) {
    std::fputs(officeHelp().c_str(), stdout);
    return 0;
  }

  if (uno::officeListening()) {
    try {
      // The lock file of a document this office has open is its own: it shows it again.
      if (args.file && !uno::isOpenInOffice(*args.file)) clearLockFile(args);
      if (args.file) openAndSelect(args);
    } catch (const AutomationError& e) {
      std::fprintf(stderr, "gridwell-office: %s\n", e.what());
      return leave(1);
    }
    std::printf("gridwell-office: LibreOffice already accepts on pipe %s\n",
                uno::officePipeName().c_str());
    return leave(0);
  }

  if (args.file) {
    try {
      clearLockFile(args);
    } catch (const AutomationError& e) {
      std::fprintf(stderr, "gridwell-office: %s\n", e.what());
      return 1;
    }
  }
  std::signal(SIGINT, requestEnd);
  std::signal(SIGTERM, requestEnd);
  std::signal(SIGHUP, requestEnd);
  const std::string publicPipe = uno::officePipeName();
  // Everything up to the hand-over below reaches the office through the starting pipe.
  ::setenv("GRIDWELL_OFFICE_PIPE", startingPipeName(publicPipe).c_str(), 1);
  std::optional<OfficeProcess> office;
  try {
    office = OfficeProcess::start(args.profile, uno::officeAcceptArgument());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "gridwell-office: %s\n", e.what());
    return 1;
  }
  if (!waitUntilListening(*office)) {
    if (!endRequested)
      std::fprintf(stderr, "gridwell-office: LibreOffice did not accept on pipe %s\n",
                   uno::officePipeName().c_str());
    office->end(5000);
    return leave(1);
  }
  try {
    if (args.file) openAndSelect(args);
  } catch (const AutomationError& e) {
    std::fprintf(stderr, "gridwell-office: %s\n", e.what());
    office->end(5000);
    return leave(1);
  }
  ::setenv("GRIDWELL_OFFICE_PIPE", publicPipe.c_str(), 1);
  if (!openToCallers(*office, publicPipe)) {
    if (!endRequested)
      std::fprintf(stderr, "gridwell-office: LibreOffice did not open pipe %s\n",
                   publicPipe.c_str());
    office->end(5000);
    return leave(1);
  }
  std::printf("gridwell-office: LibreOffice ready on pipe %s (process group %d)\n",
              uno::officePipeName().c_str(), static_cast<int>(office->group()));
  std::fflush(stdout);

  while (!endRequested && !office->ended())
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  if (endRequested) office->end(5000);
  // The office's own exit (File > Exit) ends gridwell-office too.
  return leave(0);
}
