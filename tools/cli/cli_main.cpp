// gridwell-cli: batch conversions between documents (see --help).
#ifdef _WIN32
#include <io.h>
#define isatty _isatty
#define STDERR_FILENO 2
#else
#include <unistd.h>
#endif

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
  const int status = gw::cli::runCommandLine(args, streams);
#ifdef GW_WITH_OFFICE
  gw::office::leaveIfOfficeReached(status);
#endif
  return status;
}
