// gridwell-cli: batch conversions between documents (see --help).
#ifdef _WIN32
#include <io.h>
#define isatty _isatty
#define STDERR_FILENO 2
#else
#include <unistd.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/cli/cli_run.h"
#include "tools/cli/console.h"
#include "tools/cli/interrupt.h"
#ifdef GW_WITH_OFFICE
#include "platform/uno/office_bridge.h"
#endif

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  gw::cli::Streams streams;
  streams.errIsTerminal = isatty(STDERR_FILENO) != 0;
  gw::cli::installInterruptHandler();
  gw::cli::showUtf8OnConsole();
#ifdef _WIN32
  // Here the run may hold other programs' objects through COM, which learns of their release
  // only from the teardown: the run always ends with it.
  const int status = gw::cli::runCommandLine(args, streams);
#else
  bool keptUntilExit = false;
  const int status = gw::cli::runCommandLine(args, streams, &keptUntilExit);
#endif
#ifdef GW_WITH_OFFICE
  gw::uno::leaveIfOfficeReached(status);
#endif
#ifndef _WIN32
  if (keptUntilExit) {
    // A conversion that committed its output left its documents and stand-ins alive: tearing
    // down tens of thousands of entities, cells and automation objects, and the running-object
    // table holding the applications, is work nobody reads. The process leaves without it once
    // what it printed is out; the exit status is the run's. (Programs on the bus release what
    // this caller held when its connection closes.)
    std::fflush(stdout);
    std::fflush(stderr);
    std::quick_exit(status);
  }
#endif
  return status;
}
