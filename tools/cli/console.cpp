#include "tools/cli/console.h"

#ifdef _WIN32
#include <windows.h>

#include <cstdlib>
#endif

namespace gw::cli {

#ifdef _WIN32
namespace {

UINT earlierCodePage = 0;

void restoreCodePage() {
  if (earlierCodePage != 0) SetConsoleOutputCP(earlierCodePage);
}

}  // namespace

void showUtf8OnConsole() {
  // Zero without a console (output to a pipe or a file): nothing to set.
  earlierCodePage = GetConsoleOutputCP();
  if (earlierCodePage == 0 || earlierCodePage == CP_UTF8) return;
  if (SetConsoleOutputCP(CP_UTF8)) std::atexit(restoreCodePage);
}
#else
void showUtf8OnConsole() {}
#endif

}  // namespace gw::cli
