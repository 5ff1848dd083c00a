// The message filter of a single-threaded apartment: how it answers calls that arrive, and what
// its own calls do when the other program is busy. An application answers "retry later" while it
// cannot take calls (a dialog box open, a cell being edited); a caller with this filter tries
// again for a while instead of failing at once.
#pragma once

#include <windows.h>
// after windows.h, which it needs
#include <objidl.h>

#include <atomic>

namespace gw::com {

// COM objects end through Release, never through a delete of the interface.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class MessageFilter final : public IMessageFilter {
 public:
  // How long a call rejected with "retry later" is tried again, and how often.
  static constexpr DWORD kRetryForMs = 30000;
  static constexpr DWORD kRetryEveryMs = 100;

  // `rejectFirst`: how many incoming calls this apartment answers with "retry later" before it
  // takes calls (a test server playing a busy application); 0 for none.
  explicit MessageFilter(unsigned rejectFirst = 0) : toReject_(rejectFirst) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  DWORD STDMETHODCALLTYPE HandleInComingCall(DWORD callType, HTASK caller, DWORD tickCount,
                                             LPINTERFACEINFO info) override;
  DWORD STDMETHODCALLTYPE RetryRejectedCall(HTASK callee, DWORD elapsedMs,
                                            DWORD rejectType) override;
  DWORD STDMETHODCALLTYPE MessagePending(HTASK callee, DWORD elapsedMs, DWORD pendingType) override;

 private:
  ~MessageFilter() = default;

  std::atomic<ULONG> references_{1};
  std::atomic<unsigned> toReject_;
};
#pragma GCC diagnostic pop

// Installs a MessageFilter in this thread's apartment (single-threaded apartments only).
void installMessageFilter(unsigned rejectFirst = 0);

}  // namespace gw::com
