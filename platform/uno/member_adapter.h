// What the layer above the bridge makes of a member: the office's object model answers some
// members differently from the desktop applications, and whoever uses the bridge for them passes
// an adapter that answers those (useOfficeBridge). The bridge itself knows no member.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "platform/dispatch.h"

namespace gw::uno {

class UnoObject;

// The adapter's answer to a get, put or call of `member` on `self`, or nullopt when the office's
// own answer stands. Asked before the office for every call.
using MemberAdapter = std::optional<Variant> (*)(UnoObject& self, InvokeKind kind,
                                                 std::string_view member, std::span<Arg> args,
                                                 const Variant* value);

}  // namespace gw::uno
