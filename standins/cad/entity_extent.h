// The extent of an entity in the plane (what GetBoundingBox answers and the spatial index
// holds) and the exact tests of window and crossing selection.
#pragma once

#include <optional>

#include "standins/cad/entity.h"
#include "standins/cad/geometry.h"

namespace gw::cad {

// Polylines and lines: the box around their vertices (widths are not counted). TEXT and
// MTEXT: the box of the text-extent model. Nothing for an entity without geometry.
std::optional<Box> extentOf(const Entity& e);

// Crossing: inside the window or crossing it; a polyline or line only when a vertex lies in
// the window or a segment touches it. Touching the window's edge counts.
bool crossesWindow(const Entity& e, const Box& extent, const Box& window);

// Window: completely inside (the edge counts as inside).
bool liesInWindow(const Box& extent, const Box& window);

}  // namespace gw::cad
