// A table drawn turned by an angle (its lines and its texts all turned alike) is read in its
// own frame: lines and text boxes are turned back before the grid is built.
#pragma once

#include <optional>
#include <vector>

#include "cad2excel/grid_lines.h"
#include "cad2excel/text_records.h"

namespace gw::cad2excel {

// The angle (radians) the segments lean by, folded into a quarter turn (−π/4, π/4]; none when
// there are no segments or they do not all lie at it within a degree, give or take quarter
// turns.
std::optional<double> LinesLean(const LineSegments& segments);

// The one rotation (radians) every text is drawn at when it differs from `lean` by whole
// quarter turns; none when the texts differ among themselves or from the lines.
std::optional<double> CommonTextAngle(const std::vector<double>& rotations, double lean);

// Turns the segments and the texts' boxes by −angle about the middle of the segments, and
// renews the capture's minima. A text's box is the box of its turned rectangle, which is found
// again from its height and the upright box the CAD program reports.
void TurnIntoTableFrame(TextCapture& capture, LineSegments& segments, double angle);

}  // namespace gw::cad2excel
