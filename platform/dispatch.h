// Late-bound dispatch: automation objects answer get, put and call by member name.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/variant.h"

namespace gw {

// An automation object. Implementations look members up without regard to case and raise
// AutomationError for an unknown member or a failed call.
class Dispatch {
 public:
  virtual ~Dispatch() = default;

  // put passes the new value in `value`; get and call pass nullptr.
  virtual Variant invoke(InvokeKind kind, std::string_view member, std::span<Arg> args,
                         const Variant* value) = 0;

  // A call that waits for the person at the application (a pick in the CAD program's window),
  // marked so by its caller: it waits as long as the person takes. An object of another process
  // gives every other call a time limit; an object whose calls have none answers this one as
  // any call.
  virtual Variant invokeWaitingForPerson(std::string_view member, std::span<Arg> args) {
    return invoke(InvokeKind::Call, member, args, nullptr);
  }

  // The object's class name as the outside application would report it (for messages).
  virtual std::string_view className() const = 0;
};

// Member names compare without regard to ASCII case.
bool sameMemberName(std::string_view a, std::string_view b);
std::string lowerAscii(std::string_view text);

}  // namespace gw
