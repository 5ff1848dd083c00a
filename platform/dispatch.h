// Late-bound dispatch: automation objects answer get, put and call by member name.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/variant.h"

namespace gw {

enum class InvokeKind { Get, Put, Call };

// One argument of a late-bound call: positional or named, by value or by reference.
// A by-reference argument points at the caller's variant, which the callee may overwrite
// (output arguments such as the two corners of GetBoundingBox).
struct Arg {
  Arg(Variant v) : value(std::move(v)) {}
  Arg(bool b) : value(b) {}
  Arg(std::int16_t i) : value(i) {}
  Arg(int i) : value(static_cast<std::int32_t>(i)) {}
  Arg(double d) : value(d) {}
  Arg(const char* utf8) : value(utf8) {}
  Arg(const std::string& utf8) : value(utf8) {}
  Arg(const char16_t* s) : value(s) {}
  Arg(std::u16string s) : value(std::move(s)) {}
  Arg(ObjectRef o) : value(std::move(o)) {}
  Arg(SafeArray a) : value(std::move(a)) {}
  Arg(OmittedTag) : value(Omitted) {}

  std::string name;        // empty for a positional argument
  Variant value;           // the value passed (ignored when ref is set)
  Variant* ref = nullptr;  // the caller's variant for a by-reference argument
};

// A named argument: named("Start", 3).
Arg named(std::string name, Variant value);
// A by-reference argument that the callee may write.
Arg byRef(Variant& target);

// An automation object. Implementations look members up without regard to case and raise
// AutomationError for an unknown member or a failed call.
class Dispatch {
 public:
  virtual ~Dispatch() = default;

  // put passes the new value in `value`; get and call pass nullptr.
  virtual Variant invoke(InvokeKind kind, std::string_view member, std::span<Arg> args,
                         const Variant* value) = 0;

  // The object's class name as the outside application would report it (for messages).
  virtual std::string_view className() const = 0;
};

// Member names compare without regard to ASCII case.
bool sameMemberName(std::string_view a, std::string_view b);
std::string lowerAscii(std::string_view text);

}  // namespace gw
