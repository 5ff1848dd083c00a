#include "platform/com/com_running_objects.h"

#include <windows.h>
#include <objbase.h>
#include <oleauto.h>

#include <mutex>

#include "platform/automation_error.h"
#include "platform/com/com_apartment.h"
#include "platform/com/com_error.h"
#include "platform/com/com_object.h"
#include "platform/running_object_sources.h"
#include "platform/text.h"

namespace gw::com {

namespace {

std::wstring wide(std::string_view utf8) {
  const std::u16string text = utf8ToUtf16(utf8);
  return std::wstring(text.begin(), text.end());
}

// The registry key under which this user's ProgIDs live (merged into HKEY_CLASSES_ROOT).
std::wstring userClassKey(std::string_view progId) {
  return L"Software\\Classes\\" + wide(progId);
}

// A class ID of our own for a ProgID the system does not know: the same for the same name (a
// name-based GUID from the ProgID's hash), so that a rerun finds what the last one registered.
CLSID classIdFor(std::string_view progId) {
  const std::string key = lowerAscii(progId);
  std::uint64_t h1 = 1469598103934665603ull, h2 = 1099511628211ull;
  for (unsigned char c : key) {
    h1 = (h1 ^ c) * 1099511628211ull;
    h2 = (h2 + c) * 6364136223846793005ull + 1442695040888963407ull;
  }
  CLSID id{};
  id.Data1 = static_cast<unsigned long>(h1 >> 32);
  id.Data2 = static_cast<unsigned short>(h1 >> 16);
  id.Data3 = static_cast<unsigned short>((h1 & 0x0FFF) | 0x5000);  // name-based version
  for (int i = 0; i < 8; ++i) id.Data4[i] = static_cast<unsigned char>(h2 >> (8 * i));
  id.Data4[0] = static_cast<unsigned char>((id.Data4[0] & 0x3F) | 0x80);
  return id;
}

class PlatformTable : public RunningObjectSource {
 public:
  ObjectRef find(std::string_view progId) override { return findActiveObject(progId); }
};

}  // namespace

ObjectRef findActiveObject(std::string_view progId) {
  ensureComInitialized();
  CLSID id{};
  HRESULT hr = CLSIDFromProgID(wide(progId).c_str(), &id);
  // An application that is not installed is not running either.
  if (hr == CO_E_CLASSSTRING || hr == REGDB_E_CLASSNOTREG || hr == REGDB_E_READREGDB)
    return nullptr;
  if (FAILED(hr)) throwComError(hr, "finding " + std::string(progId));
  IUnknown* unknown = nullptr;
  hr = GetActiveObject(id, nullptr, &unknown);
  if (hr == MK_E_UNAVAILABLE) return nullptr;
  if (FAILED(hr)) throwComError(hr, "reaching the running " + std::string(progId));
  IDispatch* dispatch = nullptr;
  hr = unknown->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch));
  unknown->Release();
  if (FAILED(hr)) throwComError(hr, "reaching the running " + std::string(progId));
  ObjectRef object = objectFromDispatch(dispatch);
  dispatch->Release();
  return object;
}

void usePlatformRunningObjects() {
  static std::once_flag once;
  std::call_once(once, [] {
    addRunningObjectSource(SourceRank::PlatformTable, std::make_shared<PlatformTable>());
  });
}

ActiveObjectRegistration::ActiveObjectRegistration(std::string_view progId, ObjectRef object)
    : progId_(progId) {
  ensureComInitialized();
  const std::wstring name = wide(progId);
  CLSID id{};
  const CLSID ours = classIdFor(progId);
  if (SUCCEEDED(CLSIDFromProgID(name.c_str(), &id))) {
    // Our own name left behind by a server that was killed: ours to take away again.
    namedByUs_ = IsEqualCLSID(id, ours);
  } else {
    id = ours;
    wchar_t text[64] = {};
    StringFromGUID2(id, text, 64);
    const std::wstring key = userClassKey(progId) + L"\\CLSID";
    const auto bytes = static_cast<DWORD>((wcslen(text) + 1) * sizeof(wchar_t));
    const LSTATUS status = RegSetKeyValueW(HKEY_CURRENT_USER, key.c_str(), nullptr, REG_SZ, text,
                                           bytes);
    if (status != ERROR_SUCCESS)
      throwComError(HRESULT_FROM_WIN32(status), "naming " + progId_ + " in the registry");
    namedByUs_ = true;
  }
  IDispatch* dispatch = dispatchOf(object);
  DWORD cookie = 0;
  // Strong: the table keeps the object alive until this registration ends.
  const HRESULT hr = RegisterActiveObject(dispatch, id, ACTIVEOBJECT_STRONG, &cookie);
  dispatch->Release();
  if (FAILED(hr)) {
    if (namedByUs_) RegDeleteTreeW(HKEY_CURRENT_USER, userClassKey(progId_).c_str());
    throwComError(hr, "registering " + progId_ + " as running");
  }
  cookie_ = cookie;
}

ActiveObjectRegistration::~ActiveObjectRegistration() {
  RevokeActiveObject(cookie_, nullptr);
  if (namedByUs_) RegDeleteTreeW(HKEY_CURRENT_USER, userClassKey(progId_).c_str());
}

}  // namespace gw::com
