/*
 * Calls members of an IDispatch object by name. memberId finds and caches each member's DISPID.
 * invoke converts the caller's arguments to VARIANTs in IDispatch order, calls Invoke, copies
 * by-reference arguments back and converts the result. A ComObject holds one reference on its
 * IDispatch for its lifetime. objectFromDispatch and dispatchOf convert between ObjectRef and
 * IDispatch, going through ServerObject for anything that is not a ComObject.
 */
#include "platform/com/com_object.h"

#include <oleauto.h>

#include <memory>
#include <vector>

#include "platform/automation_error.h"
#include "platform/com/com_apartment.h"
#include "platform/com/com_error.h"
#include "platform/com/com_server_object.h"
#include "platform/com/com_variant.h"
#include "platform/text.h"

namespace gw::com {

namespace {

std::wstring wide(std::string_view utf8) {
  const std::u16string text = utf8ToUtf16(utf8);
  return std::wstring(text.begin(), text.end());
}

// The arguments of one Invoke in the order IDispatch wants them: named ones first (the new
// value of a property first of all), then the positional ones last to first.
struct InvokeArguments {
  std::vector<VARIANT> values;
  std::vector<DISPID> namedIds;
  std::vector<VARIANT> referenced;  // what a by-reference argument points at
  std::vector<int> position;        // the caller's argument position of each value
  std::vector<Variant*> outputs;    // the caller's variant of each by-reference value

  // By-reference values only point into referenced, so only the referenced copies are cleared for
  // them.
  ~InvokeArguments() {
    for (VARIANT& v : values)
      if (!(v.vt & VT_BYREF)) VariantClear(&v);
    for (VARIANT& v : referenced) VariantClear(&v);
  }
};

}  // namespace

ComObject::ComObject(IDispatch* dispatch) : dispatch_(dispatch) {
  if (dispatch_) dispatch_->AddRef();
}

ComObject::~ComObject() {
  if (dispatch_) dispatch_->Release();
}

DISPID ComObject::memberId(std::string_view member) {
  // The cache key is the lowercased name, so "Value" and "value" share one entry.
  const std::string key = lowerAscii(member);
  if (auto it = ids_.find(key); it != ids_.end()) return it->second;
  std::wstring name = wide(member);
  LPOLESTR names[] = {name.data()};
  DISPID id = DISPID_UNKNOWN;
  const HRESULT hr = dispatch_->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
  if (FAILED(hr)) throwComError(hr, std::string(className()) + "." + std::string(member));
  ids_.emplace(key, id);
  return id;
}

Variant ComObject::invoke(InvokeKind kind, std::string_view member, std::span<Arg> args,
                          const Variant* value) {
  ensureComInitialized();
  const std::string what = std::string(className()) + "." + std::string(member);
  DISPID id = memberId(member);

  std::vector<const Arg*> named;
  std::vector<int> namedPositions;
  std::vector<const Arg*> positional;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i].name.empty()) {
      positional.push_back(&args[i]);
    } else {
      named.push_back(&args[i]);
      namedPositions.push_back(static_cast<int>(i));
    }
  }
  InvokeArguments call;
  const bool put = kind == InvokeKind::Put;
  // A put carries the new value as one extra slot: a put with two index arguments fills three
  // slots.
  const std::size_t count = args.size() + (put ? 1 : 0);
  call.values.resize(count);
  call.referenced.resize(count);
  call.outputs.assign(count, nullptr);
  call.position.assign(count, -1);
  for (VARIANT& v : call.values) VariantInit(&v);
  for (VARIANT& v : call.referenced) VariantInit(&v);

  if (!named.empty()) {
    // The member's DISPID and its parameters' DISPIDs in one question, as IDispatch wants.
    std::vector<std::wstring> names{wide(member)};
    for (const Arg* a : named) names.push_back(wide(a->name));
    std::vector<LPOLESTR> pointers;
    for (std::wstring& n : names) pointers.push_back(n.data());
    std::vector<DISPID> ids(names.size(), DISPID_UNKNOWN);
    const HRESULT hr =
        dispatch_->GetIDsOfNames(IID_NULL, pointers.data(), static_cast<UINT>(pointers.size()),
                                 LOCALE_USER_DEFAULT, ids.data());
    if (FAILED(hr)) throwComError(hr, what + " (named arguments)");
    // With named arguments the member's id comes from this joint lookup rather than the cache.
    // namedIds holds the parameters' ids in the order of named.
    id = ids[0];
    call.namedIds.assign(ids.begin() + 1, ids.end());
  }

  std::size_t slot = 0;
  auto place = [&](const Arg& a, int position) {
    VARIANT& v = call.values[slot];
    // A by-reference argument is copied into referenced and passed as a VT_BYREF pointer to that
    // copy. outputs keeps the caller's variant so the new value can be written back after Invoke.
    if (a.ref) {
      toComVariant(*a.ref, call.referenced[slot]);
      v.vt = VT_BYREF | VT_VARIANT;
      v.pvarVal = &call.referenced[slot];
      call.outputs[slot] = a.ref;
    } else {
      toComVariant(a.value, v);
    }
    call.position[slot] = position;
    ++slot;
  };
  // The put value takes slot 0 and DISPID_PROPERTYPUT goes first in namedIds, because IDispatch
  // pairs named ids with the leading values. Its position, args.size(), points one past the last
  // argument.
  if (put) {
    toComVariant(*value, call.values[slot]);
    call.position[slot] = static_cast<int>(args.size());
    ++slot;
    call.namedIds.insert(call.namedIds.begin(), DISPID_PROPERTYPUT);
  }
  // Named arguments fill the slots after any put value, then the positional ones in reverse:
  // positional a, b, c land as c, b, a. position records each slot's index in args.
  for (std::size_t i = 0; i < named.size(); ++i) place(*named[i], namedPositions[i]);
  for (std::size_t i = positional.size(); i-- > 0;)
    place(*positional[i], static_cast<int>(positional[i] - args.data()));

  DISPPARAMS params{};
  params.rgvarg = call.values.empty() ? nullptr : call.values.data();
  params.cArgs = static_cast<UINT>(call.values.size());
  params.rgdispidNamedArgs = call.namedIds.empty() ? nullptr : call.namedIds.data();
  params.cNamedArgs = static_cast<UINT>(call.namedIds.size());

  ComVariant result;
  EXCEPINFO info{};
  UINT argumentError = static_cast<UINT>(-1);
  auto invokeWith = [&](WORD flags) {
    return dispatch_->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params,
                             put ? nullptr : result.get(), &info, &argumentError);
  };
  HRESULT hr;
  if (put) {
    hr = invokeWith(DISPATCH_PROPERTYPUT);
  } else {
    // What the caller meant first; late binding does not tell a property from a method, so a
    // member that is not of the kind asked for is tried as both.
    hr = invokeWith(kind == InvokeKind::Get ? DISPATCH_PROPERTYGET : DISPATCH_METHOD);
    if (hr == DISP_E_MEMBERNOTFOUND) hr = invokeWith(DISPATCH_METHOD | DISPATCH_PROPERTYGET);
  }
  if (FAILED(hr)) {
    // argumentError indexes the reordered slots, and position maps it back to the caller's order.
    // An index outside the slots, such as the untouched start value, gives no position.
    const int position = argumentError < call.position.size() ? call.position[argumentError] : -1;
    throwComError(hr, what, &info, position);
  }
  // This is reached only after a successful Invoke, so a failed call leaves the caller's
  // by-reference variants unchanged.
  for (std::size_t i = 0; i < call.outputs.size(); ++i)
    if (call.outputs[i]) *call.outputs[i] = fromComVariant(call.referenced[i]);
  return put ? Variant() : fromComVariant(*result);
}

std::string_view ComObject::className() const {
  // The name is looked up once and cached. Setting "Object" first means a failure at any step of
  // the type lookup leaves that default.
  if (!className_.empty()) return className_;
  className_ = "Object";
  ITypeInfo* type = nullptr;
  UINT count = 0;
  if (dispatch_ && SUCCEEDED(dispatch_->GetTypeInfoCount(&count)) && count > 0 &&
      SUCCEEDED(dispatch_->GetTypeInfo(0, LOCALE_USER_DEFAULT, &type)) && type) {
    BSTR name = nullptr;
    if (SUCCEEDED(type->GetDocumentation(MEMBERID_NIL, &name, nullptr, nullptr, nullptr)) && name) {
      std::string text = bstrToUtf8(name);
      // Dual interfaces are often named after their class with a leading "I" or "_".
      if (!text.empty() && text.front() == '_') text.erase(0, 1);
      if (!text.empty()) className_ = text;
    }
    SysFreeString(name);
    type->Release();
  }
  return className_;
}

ObjectRef objectFromDispatch(IDispatch* dispatch) {
  if (!dispatch) return nullptr;
  // An IDispatch that ServerObject::unwrap recognises gives back its ObjectRef; any other is held
  // by a new ComObject.
  if (ObjectRef ours = ServerObject::unwrap(dispatch)) return ours;
  return std::make_shared<ComObject>(dispatch);
}

IDispatch* dispatchOf(const ObjectRef& object) {
  if (!object) return nullptr;
  // A ComObject hands out its own IDispatch with one added reference, which the receiver owns.
  // Other objects go through ServerObject::wrap.
  if (auto* com = dynamic_cast<ComObject*>(object.get())) {
    com->dispatch()->AddRef();
    return com->dispatch();
  }
  return ServerObject::wrap(object);
}

}  // namespace gw::com
