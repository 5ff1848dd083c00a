#include "platform/com/com_apartment.h"

#include <objbase.h>

#include "platform/com/com_error.h"
#include "platform/com/com_message_filter.h"

namespace gw::com {

namespace {

// Pairs this thread's CoInitializeEx with its CoUninitialize at the thread's end.
class Apartment {
 public:
  Apartment() {
    const HRESULT hr = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // RPC_E_CHANGED_MODE: someone else put the thread in a multithreaded apartment, where
    // calls work as well; only ours is ours to end.
    if (FAILED(hr) && hr != RPC_E_CHANGED_MODE) throwComError(hr, "starting COM");
    initialized_ = SUCCEEDED(hr);
    // Calls to a busy application are tried again for a while (single-threaded apartments).
    if (initialized_) installMessageFilter();
  }
  ~Apartment() {
    if (initialized_) CoUninitialize();
  }
  Apartment(const Apartment&) = delete;
  Apartment& operator=(const Apartment&) = delete;

 private:
  bool initialized_ = false;
};

}  // namespace

void ensureComInitialized() {
  thread_local Apartment apartment;
}

}  // namespace gw::com
