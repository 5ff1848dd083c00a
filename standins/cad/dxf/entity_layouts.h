// The tag lists of new entities as data: per entity type and file generation, the group
// codes in the order the CAD program writes them and where each value comes from.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace gw::cad::dxf {

enum class Slot : std::uint8_t {
  Constant,  // the row's text, as the file holds it (integers padded)
  Handle,    // a new handle; the row is left out when the drawing has none
  Owner,     // the owner's handle; left out when there is none
  Layer,
  Color,  // left out for BYLAYER
  X,
  Y,
  Z,
  EndX,  // a line's second point
  EndY,
  EndZ,
  Count,      // a light-weight polyline's vertices
  Elevation,  // a light-weight polyline's; left out when 0
  Flags,
  StartWidth,
  EndWidth,
  Height,
  Contents,  // TEXT string, or the last piece of MTEXT contents
  Chunks,    // one row per leading 250-character piece of MTEXT contents
  Rotation,  // left out when 0
  WidthFactor,
  Style,
  HAlign,  // TEXT horizontal justification; left out when 0 (left)
  AlignX,  // alignment point, written with HAlign only
  AlignY,
  AlignZ,
  RefWidth,
  Attachment,
  SpacingStyle,  // written with LineSpacing only
  LineSpacing,   // left out when 1
  kCount,
};

struct LayoutRow {
  int code;
  Slot slot;
  std::string_view constant = {};
};

enum class Generation : std::uint8_t { R12, R13On };

// The rows of a new record of `type` (LINE, LWPOLYLINE, POLYLINE, VERTEX, SEQEND,
// TEXT, MTEXT); empty when
// the generation has no such entity (LWPOLYLINE and MTEXT in R12). A
// light-weight polyline's vertices follow its rows.
std::span<const LayoutRow> layoutOf(std::string_view type, Generation generation);

}  // namespace gw::cad::dxf
