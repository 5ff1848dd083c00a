// One of our automation objects served to other programs through IDispatch: member and
// parameter names get DISPIDs in GetIDsOfNames, and Invoke turns the call back into a
// late-bound call on the object, with named and by-reference arguments. What the object
// raises goes back as DISP_E_EXCEPTION with its text in the EXCEPINFO.
#pragma once

#include <windows.h>
// after windows.h, which it needs
#include <oaidl.h>

#include <atomic>

#include "platform/dispatch.h"

namespace gw::com {

// COM objects end through Release, never through a delete of the interface, which is why COM's
// interfaces have no virtual destructor; this class is final and deletes itself.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class ServerObject final : public IDispatch {
 public:
  // A new server object for `object`, with one reference for the caller.
  static IDispatch* wrap(ObjectRef object);
  // The object behind `dispatch` when it is a server object of this process, else nullptr.
  static ObjectRef unwrap(IDispatch* dispatch);

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  // IDispatch
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                          DISPID* ids) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags,
                                   DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                                   UINT* argumentError) override;

 private:
  explicit ServerObject(ObjectRef object);
  ~ServerObject();

  ObjectRef object_;
  std::atomic<ULONG> references_{1};
};
#pragma GCC diagnostic pop

}  // namespace gw::com
