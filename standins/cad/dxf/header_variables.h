// The header variables this layer reads, with the group code of their value and the value
// the CAD program assumes when a file leaves them out.
#pragma once

#include <string_view>

namespace gw::cad::dxf {

struct HeaderVariableInfo {
  std::string_view name;
  int code;
  std::string_view defaultValue;
};

// nullptr for variables not in the table.
const HeaderVariableInfo* headerVariableInfo(std::string_view name);

}  // namespace gw::cad::dxf
