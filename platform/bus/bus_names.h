// The well-known bus name under which a program answers for a ProgID. Both the programs that
// claim names and the callers that look them up use this one mapping.
//
// Bus names are case-sensitive, their elements hold only [A-Za-z0-9_-] and may not start with a
// digit; ProgIDs compare without regard to case and have elements such as "16". So:
//   - the name is kProgIdBusPrefix, then one element per dot-separated element of the ProgID;
//   - each element is lower-cased (ASCII), since ProgIDs ignore case;
//   - every byte outside [a-z0-9] (after lower-casing) is written "_xx", two lower-case hex
//     digits ("_" itself is "_5f", a UTF-8 byte of "é" is "_c3" and "_a9");
//   - a leading digit is written the same way ("16" becomes "_316");
//   - an empty element is written "_".
// "AutoCAD.Application.16" → "org.gridwell.progid.autocad.application._316". The mapping is
// one to one on lower-cased ProgIDs, so different ProgIDs never share a name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace gw::bus {

inline constexpr std::string_view kProgIdBusPrefix = "org.gridwell.progid";

// The bus name of `progId`; nothing for a ProgID that has none (empty, or longer than a bus
// name may be).
std::optional<std::string> busNameOf(std::string_view progId);

}  // namespace gw::bus
