// An automation object of another program (or of a COM server in this one), reached through
// its IDispatch: members by name through GetIDsOfNames, calls through Invoke with named
// arguments by DISPID and by-reference outputs.
#pragma once

#include <windows.h>
// after windows.h, which it needs
#include <oaidl.h>

#include <map>
#include <string>

#include "platform/dispatch.h"

namespace gw::com {

class ComObject : public Dispatch {
 public:
  // Holds its own reference to `dispatch`.
  explicit ComObject(IDispatch* dispatch);
  ~ComObject() override;
  ComObject(const ComObject&) = delete;
  ComObject& operator=(const ComObject&) = delete;

  Variant invoke(InvokeKind kind, std::string_view member, std::span<Arg> args,
                 const Variant* value) override;
  // The class name from the object's type information; "Object" when it has none.
  std::string_view className() const override;

  IDispatch* dispatch() const { return dispatch_; }

 private:
  DISPID memberId(std::string_view member);

  IDispatch* dispatch_;
  std::map<std::string, DISPID> ids_;  // member DISPIDs by lower-case name, asked once
  mutable std::string className_;
};

// The object an IDispatch stands for: one of ours served through COM is itself again, any
// other is a ComObject. A null pointer is Nothing.
ObjectRef objectFromDispatch(IDispatch* dispatch);

// An IDispatch for an object (a reference the caller owns): a ComObject's own, ours served
// through a new server object. Nothing is a null pointer.
IDispatch* dispatchOf(const ObjectRef& object);

}  // namespace gw::com
