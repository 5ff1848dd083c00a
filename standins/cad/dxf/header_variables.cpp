#include "standins/cad/dxf/header_variables.h"

#include "standins/cad/dxf/sections.h"

namespace gw::cad::dxf {

namespace {

constexpr HeaderVariableInfo kHeaderVariables[] = {
    {"$ACADVER", 1, "AC1009"},  // a file without it is R12
    {"$DWGCODEPAGE", 3, "ANSI_1252"},
    {"$HANDSEED", 5, "0"},
    {"$HANDLING", 70, "0"},     // R12: whether records carry handles
    {"$INSUNITS", 70, "0"},     // drawing units, 0 = unitless, 4 = millimetres
    {"$MEASUREMENT", 70, "0"},  // 0 = imperial, 1 = metric
    {"$CLAYER", 8, "0"},
    {"$TEXTSTYLE", 7, "Standard"},
    {"$TEXTSIZE", 40, "0.2"},
    {"$LUNITS", 70, "2"},
    {"$LUPREC", 70, "4"},
};

}  // namespace

const HeaderVariableInfo* headerVariableInfo(std::string_view name) {
  for (const HeaderVariableInfo& v : kHeaderVariables) {
    if (sameName(v.name, name)) return &v;
  }
  return nullptr;
}

}  // namespace gw::cad::dxf
