// What kind of value each DXF group code carries, as the DXF reference tables them.
#pragma once

#include <cstdint>

namespace gw::cad::dxf {

enum class ValueKind : std::uint8_t {
  String,
  Double,
  Int16,
  Int32,
  Int64,
  Bool,
  Handle,  // hexadecimal handle or object pointer
  Binary,  // hexadecimal bytes of a binary chunk
};

// Group codes a file may hold run from 0 to 1071; codes outside that range mean the file is
// damaged or its lines have slipped.
inline constexpr int kLowestGroupCode = 0;
inline constexpr int kHighestGroupCode = 1071;

// Codes inside the range that the reference leaves undefined are treated as strings, so that
// whatever a newer program writes is kept as text.
ValueKind kindOf(int code);

// The field width the CAD program pads integers of this code to (right-aligned); 0 = none.
int integerWidthOf(int code);

}  // namespace gw::cad::dxf
