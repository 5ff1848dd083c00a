/*
 * Draws one cell border. DrawBorderSegment picks the width by weight class and, when lengthening
 * is allowed, first tries to extend an existing polyline; otherwise it adds a new polyline to
 * model space, counts it, styles it and redraws it.
 */
#include "excel2cad/border_segment.h"

#include "excel2cad/polyline_extend.h"
#include "platform/automation.h"

namespace gw::excel2cad {

SafeArray SegmentVertexList(TDrawPoint from, TDrawPoint to) {
  return SafeArray::ofDoubles({from.x, from.y, 0.0, to.x, to.y, 0.0});
}

void DrawBorderSegment(const TCadTarget& target, const TBorderOptions& options, TDrawPoint from,
                       TDrawPoint to, std::int32_t weightClass, std::int32_t colour,
                       bool lengthen) {
  SafeArray vertexList = SegmentVertexList(from, to);
  // at() throws std::out_of_range for a weight class outside 0..2.
  const double width = options.Widths.at(static_cast<std::size_t>(weightClass));
  if (lengthen) {
    Variant extended = TryExtendPolyline(target.Document, vertexList, options.Thickness,
                                         options.Colour, width, colour);
    // A non-empty result means an existing polyline took the segment, so nothing is added or
    // counted.
    if (!extended.isEmpty()) return;
  }
  StyleBorderPolyline(AddBorderPolyline(target, vertexList), options, width, colour);
}

Variant AddBorderPolyline(const TCadTarget& target, const SafeArray& vertexList) {
  Variant polyline = target.ModelSpace.call("AddPolyline", {Arg(vertexList)});
  if (target.EntitiesAdded) ++*target.EntitiesAdded;
  return polyline;
}

void StyleBorderPolyline(const Variant& polyline, const TBorderOptions& options, double width,
                         std::int32_t colour) {
  if (options.Thickness) polyline.call("SetWidth", {Arg(0), Arg(width), Arg(width)});
  if (options.Colour) polyline.put("color", Variant(colour));
  // Runs even with both options off, so every new polyline is redrawn.
  polyline.call("Update");
}

}  // namespace gw::excel2cad
