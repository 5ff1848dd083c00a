#include "platform/com/com_message_filter.h"

namespace gw::com {

HRESULT MessageFilter::QueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IMessageFilter)) {
    *out = static_cast<IMessageFilter*>(this);
    AddRef();
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}

ULONG MessageFilter::AddRef() {
  return ++references_;
}

ULONG MessageFilter::Release() {
  const ULONG left = --references_;
  if (left == 0) delete this;
  return left;
}

DWORD MessageFilter::HandleInComingCall(DWORD callType, HTASK, DWORD, LPINTERFACEINFO) {
  // Only calls that begin a conversation can be put off; the rest belong to one under way.
  if (callType == CALLTYPE_TOPLEVEL || callType == CALLTYPE_TOPLEVEL_CALLPENDING) {
    unsigned left = toReject_.load();
    while (left > 0 && !toReject_.compare_exchange_weak(left, left - 1)) {
    }
    if (left > 0) return SERVERCALL_RETRYLATER;
  }
  return SERVERCALL_ISHANDLED;
}

DWORD MessageFilter::RetryRejectedCall(HTASK, DWORD elapsedMs, DWORD rejectType) {
  // A busy program is given time; a program that refuses the call outright is not.
  if (rejectType == SERVERCALL_RETRYLATER && elapsedMs < kRetryForMs) return kRetryEveryMs;
  return static_cast<DWORD>(-1);
}

DWORD MessageFilter::MessagePending(HTASK, DWORD, DWORD) {
  // The window's messages go on being handled while a call waits.
  return PENDINGMSG_WAITDEFPROCESS;
}

void installMessageFilter(unsigned rejectFirst) {
  IMessageFilter* previous = nullptr;
  auto* filter = new MessageFilter(rejectFirst);
  if (SUCCEEDED(CoRegisterMessageFilter(filter, &previous)) && previous) previous->Release();
  filter->Release();  // the apartment holds it now
}

}  // namespace gw::com
