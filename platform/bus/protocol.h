// The automation protocol our programs speak on the session bus and on their private sockets.
//
// A program claims the bus name of each ProgID it answers to (platform/bus/bus_names.h) and
// serves, at kProgramPath, interface kProgramInterface:
//   GetActiveObject(s progId) -> (o object)   the running object of one of its ProgIDs
//   PeerAddress() -> (s address)              the D-Bus address of its private socket, where
//                                             callers connect directly (no daemon in between)
// Every object it hands out lives at kProgramPath/<Class>/<N> with interface kObjectInterface:
//   Invoke(s member, y kind, av arguments, a{sv} named) -> (v result, av outputs)
//   Release(u count)                          sent without expecting a reply
//   Abandon(t call)                           sent without expecting a reply: the caller no
//                                             longer waits for its Invoke with this serial; a
//                                             member that waits for a person ends as when the
//                                             caller leaves, and a call not yet begun is not
//                                             made (a caller sends it when its time limit ran
//                                             out)
// `kind` is 1 call, 2 get, 4 put. For a put the new value is the last of `arguments`. A
// by-reference argument is a variant holding a one-field struct "(v)" with its value on entry;
// `outputs` holds the values of the by-reference arguments on return, positional ones first,
// then named ones, each in the order sent. A failed call answers the D-Bus error kErrorName
// whose message is the text the user is shown (a character D-Bus refuses in a string written
// U+FFFD there).
//
// Values (the contents of each "v"):
//   Empty "y" 0; Omitted "y" 1; Boolean "b"; Integer "n"; Long "i"; Double "d";
//   String "s", or "aq" (UTF-16 code units) for a text D-Bus cannot carry as a string
//   (a NUL character, an unpaired surrogate, a noncharacter such as U+FDD0 or U+FFFE);
//   Object "o": a path of the sender's or the receiver's objects (below), "/" for Nothing;
//   safe arrays "(iad)", "(ian)", "(iav)": the lower bound, then the elements.
//
// What one message may carry: each value takes a few bytes on the wire and many times that once
// decoded, so a message is bounded by what it holds, not only by its size. Past a bound the
// call is answered with an error and the program goes on serving.
//   at most kMostArguments arguments per call, positional and named together (a put's new
//   value among them);
//   at most kMostValuesPerMessage values in one message, the elements of arrays of variants
//   included (arrays of numbers cost no more decoded than on the wire and are not counted);
//   arrays of variants nested at most kMostArrayNesting deep.
//
// Object references are counted per caller: each time an object reference reaches a caller,
// the caller owes one release; a proxy that goes away sends Release with the number of times
// its object reached it. A caller that leaves the bus (or closes its private connection) is
// released of everything. On a private connection the caller may pass objects of its own,
// which it serves at kCallerPath/<Class>/<N> on that connection.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/dispatch.h"

namespace gw::bus {

inline constexpr const char* kProgramPath = "/org/gridwell/Automation";
inline constexpr const char* kCallerPath = "/org/gridwell/Caller";
inline constexpr const char* kProgramInterface = "org.gridwell.Automation.Program";
inline constexpr const char* kObjectInterface = "org.gridwell.Automation.Object";
inline constexpr const char* kErrorName = "org.gridwell.Automation.Error";

inline constexpr const char* kInvokeSignature = "syava{sv}";

inline constexpr std::size_t kMostArguments = 256;
inline constexpr std::size_t kMostValuesPerMessage = 65'536;
inline constexpr int kMostArrayNesting = 32;

enum class WireKind : std::uint8_t { Call = 1, Get = 2, Put = 4 };

// The kind of an automation call on the wire, and back; a kind no caller sends raises
// AutomationError.
WireKind wireKindOf(InvokeKind kind);
InvokeKind invokeKindOf(std::uint8_t wire);

enum class WireEmpty : std::uint8_t { Empty = 0, Omitted = 1 };

}  // namespace gw::bus
