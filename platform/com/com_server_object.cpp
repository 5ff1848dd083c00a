#include "platform/com/com_server_object.h"

#include <oleauto.h>

#include <exception>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/automation_error.h"
#include "platform/com/com_variant.h"
#include "platform/text.h"

namespace gw::com {

namespace {

// Names get DISPIDs once for the whole process: a member or parameter name is the same DISPID
// on every object, without regard to case, as our objects look names up. Our objects cannot
// tell beforehand whether they have a member, so every name gets one and an unknown member is
// the object's own error when called.
class NameTable {
 public:
  DISPID idOf(std::u16string_view name) {
    std::lock_guard lock(mutex_);
    std::string key = lowerAscii(utf16ToUtf8(name));
    if (auto it = ids_.find(key); it != ids_.end()) return it->second;
    names_.push_back(utf16ToUtf8(name));
    const DISPID id = kFirst + static_cast<DISPID>(names_.size()) - 1;
    ids_.emplace(std::move(key), id);
    return id;
  }
  bool nameOf(DISPID id, std::string& name) {
    std::lock_guard lock(mutex_);
    if (id < kFirst || static_cast<std::size_t>(id - kFirst) >= names_.size()) return false;
    name = names_[static_cast<std::size_t>(id - kFirst)];
    return true;
  }

 private:
  static constexpr DISPID kFirst = 1000;  // clear of the special DISPIDs (0 and below)
  std::mutex mutex_;
  std::unordered_map<std::string, DISPID> ids_;
  std::vector<std::string> names_;
};

NameTable& names() {
  static NameTable table;
  return table;
}

// The server objects alive in this process, to know our own when they come back as arguments.
std::mutex liveMutex;
std::set<const IDispatch*>& live() {
  static std::set<const IDispatch*> objects;
  return objects;
}

BSTR bstrOf(std::string_view utf8) {
  const std::u16string text = utf8ToUtf16(utf8);
  return SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.data()),
                           static_cast<UINT>(text.size()));
}

// Writes an output back into a by-reference VARIANT of the caller's kind.
void writeBack(const Variant& value, VARIANT& target) {
  if (target.vt == (VT_BYREF | VT_VARIANT)) {
    VariantClear(target.pvarVal);
    toComVariant(value, *target.pvarVal);
    return;
  }
  const VARTYPE kind = target.vt & ~VT_BYREF;
  ComVariant converted(value);
  if (FAILED(VariantChangeType(converted.get(), converted.get(), 0, kind)))
    throw AutomationError("An output cannot be given as the caller's kind " + std::to_string(kind));
  switch (kind) {
    case VT_R8:
      *target.pdblVal = converted.get()->dblVal;
      break;
    case VT_I4:
      *target.plVal = converted.get()->lVal;
      break;
    case VT_I2:
      *target.piVal = converted.get()->iVal;
      break;
    case VT_BOOL:
      *target.pboolVal = converted.get()->boolVal;
      break;
    case VT_BSTR:
      SysFreeString(*target.pbstrVal);
      *target.pbstrVal = converted.get()->bstrVal;
      converted.get()->vt = VT_EMPTY;  // handed over
      break;
    default:
      throw AutomationError("An output of kind " + std::to_string(kind) + " cannot be written");
  }
}

}  // namespace

ServerObject::ServerObject(ObjectRef object) : object_(std::move(object)) {
  std::lock_guard lock(liveMutex);
  live().insert(this);
}

ServerObject::~ServerObject() {
  std::lock_guard lock(liveMutex);
  live().erase(this);
}

IDispatch* ServerObject::wrap(ObjectRef object) {
  return new ServerObject(std::move(object));
}

ObjectRef ServerObject::unwrap(IDispatch* dispatch) {
  std::lock_guard lock(liveMutex);
  if (!live().count(dispatch)) return nullptr;
  return static_cast<ServerObject*>(dispatch)->object_;
}

HRESULT ServerObject::QueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch)) {
    *out = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}

ULONG ServerObject::AddRef() {
  return ++references_;
}

ULONG ServerObject::Release() {
  const ULONG left = --references_;
  if (left == 0) delete this;
  return left;
}

HRESULT ServerObject::GetTypeInfoCount(UINT* count) {
  if (!count) return E_POINTER;
  *count = 0;  // late binding only
  return S_OK;
}

HRESULT ServerObject::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
  if (info) *info = nullptr;
  return DISP_E_BADINDEX;
}

HRESULT ServerObject::GetIDsOfNames(REFIID, LPOLESTR* names_, UINT count, LCID, DISPID* ids) {
  if (!names_ || !ids) return E_POINTER;
  try {
    for (UINT i = 0; i < count; ++i) {
      if (!names_[i]) return E_POINTER;
      ids[i] = names().idOf(std::u16string_view(reinterpret_cast<const char16_t*>(names_[i])));
    }
  } catch (...) {
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

HRESULT ServerObject::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params,
                             VARIANT* result, EXCEPINFO* exception, UINT* argumentError) {
  std::string member;
  if (!names().nameOf(id, member)) return DISP_E_MEMBERNOTFOUND;
  static DISPPARAMS none{};
  if (!params) params = &none;
  if (params->cNamedArgs > params->cArgs) return E_INVALIDARG;

  const bool put = (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
  const InvokeKind kind = put                         ? InvokeKind::Put
                          : (flags & DISPATCH_METHOD) ? InvokeKind::Call
                                                      : InvokeKind::Get;
  // The arguments back in the caller's order: positional ones are stored last to first after
  // the named ones.
  const UINT namedCount = params->cNamedArgs;
  std::vector<Arg> args;
  std::vector<Variant> outputs(params->cArgs);  // the by-reference values, pointed at by args
  std::vector<UINT> slotOf;                     // rgvarg index of each entry of args
  Variant newValue;
  bool hasNewValue = false;
  UINT failedSlot = 0;
  try {
    auto take = [&](UINT slot, std::string name) {
      failedSlot = slot;
      const VARIANT& v = params->rgvarg[slot];
      Arg a(fromComVariant(v));
      a.name = std::move(name);
      if (v.vt & VT_BYREF) {
        outputs[slot] = a.value;
        a.ref = &outputs[slot];
      }
      args.push_back(std::move(a));
      slotOf.push_back(slot);
    };
    for (UINT i = params->cArgs; i-- > namedCount;) take(i, {});
    for (UINT i = 0; i < namedCount; ++i) {
      const DISPID named = params->rgdispidNamedArgs[i];
      if (named == DISPID_PROPERTYPUT && put) {
        failedSlot = i;
        newValue = fromComVariant(params->rgvarg[i]);
        hasNewValue = true;
        continue;
      }
      std::string name;
      if (!names().nameOf(named, name)) {
        if (argumentError) *argumentError = i;
        return DISP_E_PARAMNOTFOUND;
      }
      take(i, std::move(name));
    }
  } catch (...) {
    if (argumentError) *argumentError = failedSlot;
    return DISP_E_TYPEMISMATCH;
  }
  if (put && !hasNewValue) return DISP_E_PARAMNOTFOUND;

  try {
    Variant answer = object_->invoke(kind, member, args, put ? &newValue : nullptr);
    for (std::size_t i = 0; i < args.size(); ++i)
      if (args[i].ref) writeBack(*args[i].ref, params->rgvarg[slotOf[i]]);
    if (result && !put) toComVariant(answer, *result);
    return S_OK;
  } catch (const std::exception& e) {
    if (exception) {
      *exception = EXCEPINFO{};
      exception->bstrSource = bstrOf(object_->className());
      exception->bstrDescription = bstrOf(e.what());
      exception->scode = E_FAIL;
    }
    return DISP_E_EXCEPTION;
  } catch (...) {
    // Nothing may leave through COM's boundary.
    return E_UNEXPECTED;
  }
}

}  // namespace gw::com
