// Drawing one cell border as a two-point polyline, or lengthening the table line it continues.
#pragma once

#include <cstdint>

#include "excel2cad/border_options.h"
#include "excel2cad/table_layout.h"
#include "platform/variant.h"

namespace gw::excel2cad {

// The drawing a run writes into.
struct TCadTarget {
  Variant Document;
  Variant ModelSpace;
  // Counts the entities the run adds; none when null.
  std::int32_t* EntitiesAdded = nullptr;
};

// The six-double vertex list of a segment from `from` to `to` at z = 0.
SafeArray SegmentVertexList(TDrawPoint from, TDrawPoint to);

// Draws the border from `from` to `to`: when `lengthen` is allowed and a matching polyline
// ends at `from`, that polyline is lengthened instead; otherwise a new polyline is added, given
// the weight class's width and the colour when those options are on, and redrawn.
void DrawBorderSegment(const TCadTarget& target, const TBorderOptions& options, TDrawPoint from,
                       TDrawPoint to, std::int32_t weightClass, std::int32_t colour, bool lengthen);

// The two halves of a new border polyline: added to model space (and counted), then given the
// width (thickness option) and colour (colour option) and redrawn.
Variant AddBorderPolyline(const TCadTarget& target, const SafeArray& vertexList);
void StyleBorderPolyline(const Variant& polyline, const TBorderOptions& options, double width,
                         std::int32_t colour);

}  // namespace gw::excel2cad
