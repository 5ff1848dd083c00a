// Ctrl-C in gridwell-cli on Windows: the console calls its handler on a thread of its own, so
// holding Ctrl-C back is a lock that the handler waits for.
#include <windows.h>

#include <atomic>
#include <mutex>
#include <string>

#include "tools/cli/cli_run.h"
#include "tools/cli/interrupt.h"

namespace gw::cli {

namespace {

std::atomic<int> interrupted{0};
std::atomic<int> phase{static_cast<int>(RunPhase::Idle)};
std::recursive_mutex heldBack;   // held by InterruptsHeld; the handler waits for it
std::wstring temporaryToRemove;  // guarded by heldBack

BOOL WINAPI onConsoleControl(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
  interrupted = 1;
  std::lock_guard lock(heldBack);
  const auto now = static_cast<RunPhase>(phase.load());
  if (now != RunPhase::Loading && now != RunPhase::Saving) return TRUE;
  if (!temporaryToRemove.empty()) DeleteFileW(temporaryToRemove.c_str());
  static const char kMessage[] = "\ngridwell-cli: ended without converting: cancelled (Ctrl-C)\n";
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_ERROR_HANDLE), kMessage, sizeof kMessage - 1, &written, nullptr);
  // At once, as _exit does: the main thread is in the middle of reading or writing.
  TerminateProcess(GetCurrentProcess(), kNotConverted);
  return TRUE;
}

}  // namespace

void installInterruptHandler() {
  SetConsoleCtrlHandler(onConsoleControl, TRUE);
}

void enterPhase(RunPhase next) {
  phase = static_cast<int>(next);
}

RunPhase currentPhase() {
  return static_cast<RunPhase>(phase.load());
}

bool interruptRequested() {
  return interrupted != 0;
}

void clearInterrupt() {
  interrupted = 0;
}

void setTemporaryToRemove(const std::filesystem::path& path) {
  InterruptsHeld held;
  temporaryToRemove = path.native();
}

InterruptsHeld::InterruptsHeld() {
  heldBack.lock();
}

InterruptsHeld::~InterruptsHeld() {
  heldBack.unlock();
}

}  // namespace gw::cli
