#include "platform/com/com_running_objects.h"

#include <windows.h>
// after windows.h, which they need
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

bool setClassId(HKEY root, const std::wstring& key, const CLSID& id) {
  wchar_t text[64] = {};
  StringFromGUID2(id, text, 64);
  const auto bytes = static_cast<DWORD>((wcslen(text) + 1) * sizeof(wchar_t));
  return RegSetKeyValueW(root, (key + L"\\CLSID").c_str(), nullptr, REG_SZ, text, bytes) ==
         ERROR_SUCCESS;
}

class PlatformTable : public RunningObjectSource {
 public:
  ObjectRef find(std::string_view progId) override { return findActiveObject(progId); }
};

}  // namespace

// Names `progId` with the class ID `id`: for this user, where Windows merges the user's classes
// into the classes root. Wine does not merge them, so where the user's name is not seen, the
// name goes into the classes root itself.
ActiveObjectRegistration::NameHolder ActiveObjectRegistration::nameProgId(std::string_view progId,
                                                                          const CLSID& id) {
  CLSID seen{};
  if (setClassId(HKEY_CURRENT_USER, userClassKey(progId), id) &&
      SUCCEEDED(CLSIDFromProgID(wide(progId).c_str(), &seen)) && IsEqualCLSID(seen, id))
    return NameHolder::User;
  RegDeleteTreeW(HKEY_CURRENT_USER, userClassKey(progId).c_str());
  RegDeleteKeyW(HKEY_CURRENT_USER, userClassKey(progId).c_str());
  if (setClassId(HKEY_CLASSES_ROOT, wide(progId), id) &&
      SUCCEEDED(CLSIDFromProgID(wide(progId).c_str(), &seen)) && IsEqualCLSID(seen, id))
    return NameHolder::ClassesRoot;
  throw AutomationError("Cannot name " + std::string(progId) +
                        " in the registry for other programs to find it");
}

// Which of the two places holds a name of ours found at start.
ActiveObjectRegistration::NameHolder ActiveObjectRegistration::nameHolder(std::string_view progId) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, userClassKey(progId).c_str(), 0, KEY_READ, &key) ==
      ERROR_SUCCESS) {
    RegCloseKey(key);
    return NameHolder::User;
  }
  return NameHolder::ClassesRoot;
}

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
    if (IsEqualCLSID(id, ours)) namedIn_ = nameHolder(progId);
  } else {
    id = ours;
    namedIn_ = nameProgId(progId, id);
  }
  IDispatch* dispatch = dispatchOf(object);
  DWORD cookie = 0;
  // Strong: the table keeps the object alive until this registration ends.
  const HRESULT hr = RegisterActiveObject(dispatch, id, ACTIVEOBJECT_STRONG, &cookie);
  dispatch->Release();
  if (FAILED(hr)) {
    unname();
    throwComError(hr, "registering " + progId_ + " as running");
  }
  cookie_ = cookie;
}

ActiveObjectRegistration::~ActiveObjectRegistration() {
  RevokeActiveObject(cookie_, nullptr);
  unname();
}

void ActiveObjectRegistration::unname() {
  if (namedIn_ == NameHolder::None) return;
  const HKEY root = namedIn_ == NameHolder::User ? HKEY_CURRENT_USER : HKEY_CLASSES_ROOT;
  const std::wstring key = namedIn_ == NameHolder::User ? userClassKey(progId_) : wide(progId_);
  RegDeleteTreeW(root, key.c_str());
  RegDeleteKeyW(root, key.c_str());
  namedIn_ = NameHolder::None;
}

}  // namespace gw::com
