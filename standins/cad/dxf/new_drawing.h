// New drawings start from a minimal R2000 file of our own (new_drawing_r2000.dxf): the
// header, the tables a drawing needs (VPORT, LTYPE with ByBlock/ByLayer/Continuous, LAYER 0,
// STYLE Standard and CJK — the latter with the gbcbig.shx big font for Chinese text — VIEW,
// UCS, APPID ACAD, DIMSTYLE Standard, BLOCK_RECORD *Model_Space/*Paper_Space), their blocks,
// an empty ENTITIES section, and the objects the drawing's dictionaries and layouts need.
// Strings are code page 936 ($DWGCODEPAGE ANSI_936).
#pragma once

#include <string_view>

#include "standins/cad/dxf/document.h"

namespace gw::cad::dxf {

inline constexpr std::string_view kChineseTextStyle = "CJK";

std::string_view newDrawingTemplate();
Document newDocument();

}  // namespace gw::cad::dxf
