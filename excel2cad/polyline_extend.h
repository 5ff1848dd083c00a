// Continuing a table line: lengthen the polyline that already ends where a new border begins.
#pragma once

#include <cstdint>

#include "platform/variant.h"

namespace gw::excel2cad {

inline constexpr const char* kLineSelectionSet = "APLs";

// Half the side of the square around a border's first point that finds the line it continues.
inline constexpr double kLineWindowHalfSide = 0.0001;
// Widths closer than this are one.
inline constexpr double kLineWidthTolerance = 1e-10;

// Direction of a two-point segment: vertical, horizontal, or oblique (never merged).
enum class SegmentDirection { Vertical, Horizontal, Oblique };
SegmentDirection DirectionOf(double x1, double y1, double x2, double y2);

// For a new border (the six-double vertex list x1 y1 z1 x2 y2 z2): selects what crosses a
// 0.0002-unit square around its first point with the document's "APLs" selection set (made
// when absent), and moves the second vertex of every polyline there that runs in the same
// direction (with the same first-segment width and colour, each only when its option is on)
// to the new border's end. Returns the last polyline lengthened, or an empty variant.
// The document's "APLs" selection set, added on first use.
Variant LineSelectionSet(const Variant& cadDocument);

Variant TryExtendPolyline(const Variant& cadDocument, const SafeArray& vertexList,
                          bool thicknessOption, bool colourOption, double width,
                          std::int32_t colour);

}  // namespace gw::excel2cad
