// The table's lines: a second selection set that takes the LINE, LWPOLYLINE and POLYLINE
// entities crossing the picked window, and their straight segments.
#pragma once

#include <vector>

#include "automation/conversion_run.h"
#include "cad2excel/grid_lines.h"
#include "platform/variant.h"

namespace gw::cad2excel {

inline constexpr const char* kLineSelectionSetName = "XWriteLines";

// The filter that lets only LINE, LWPOLYLINE and POLYLINE through.
SafeArray LineFilterTypes();
SafeArray LineFilterData();

// Selects into the set every line and polyline inside or crossing the window.
void SelectLinesCrossing(const Variant& selectionSet, const automation::PickedRectangle& window);

// The segments of the selected lines and polylines (a closed polyline with its closing
// segment). An entity whose Item or EntityType fails is skipped; a failing read of its
// geometry raises.
LineSegments CaptureLineSegments(const Variant& selectionSet);

// The Rotation of each of the captured text entities, in their order.
std::vector<double> TextRotations(const std::vector<Variant>& textEntities);

}  // namespace gw::cad2excel
