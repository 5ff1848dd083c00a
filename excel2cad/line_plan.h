// The table's lines worked out before they are drawn. Drawn border by border, a line that a
// border continues (same direction, and the same width and colour where those options are on)
// is lengthened: its second vertex moves to the border's end. That lengthening is done here on
// the lines as numbers, with the same tests the CAD program's crossing selection and the
// lengthening make, so that each line can be added once with its final extent. What matters of
// the drawing itself is asked first: when the table's area already holds a polyline, the lines
// are drawn border by border in the drawing instead (DrawBorderSegment).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "excel2cad/border_options.h"
#include "excel2cad/polyline_extend.h"
#include "excel2cad/table_drawing_record.h"

namespace gw::excel2cad {

struct TPlannedLine {
  TDrawPoint First;
  TDrawPoint AddedSecond;  // as the border that adds it ends
  TDrawPoint Second;       // after every border of the record
  double Width = 0.0;
  std::int32_t Colour = acByLayer;
  SegmentDirection Direction = SegmentDirection::Oblique;
  std::size_t AddedBy = 0;  // the item that adds it
  // The second vertex after each item that lengthened it, in item order.
  std::vector<std::pair<std::size_t, TDrawPoint>> Lengthened;

  // The second vertex once the items before `item` are drawn.
  TDrawPoint secondBefore(std::size_t item) const;
};

class TLinePlan {
 public:
  explicit TLinePlan(const TBorderOptions& options) : options_(options) {}

  // Takes the border of item `item` (in item order): lengthens every line it continues or,
  // when none, plans a new line. Returns the new line's index.
  std::optional<std::size_t> add(std::size_t item, const TBorderStroke& stroke);

  const std::vector<TPlannedLine>& lines() const { return lines_; }

 private:
  std::vector<std::size_t> touching(SegmentDirection direction, TDrawPoint at) const;

  TBorderOptions options_;
  std::vector<TPlannedLine> lines_;
  // Straight lines by the coordinate they run along (y of horizontal ones, x of vertical ones).
  std::multimap<double, std::size_t> horizontal_;
  std::multimap<double, std::size_t> vertical_;
};

}  // namespace gw::excel2cad
