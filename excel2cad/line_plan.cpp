/*
 * Replays on plain coordinates the lengthening that drawing border by border would do in the
 * drawing, so each line can be added once with its final extent. Each stroke either stretches
 * every matching planned line near its first point or becomes a new line. New lines are indexed by
 * the coordinate they run along. Each planned line records its second vertex after every
 * lengthening item, so secondBefore can recover its extent at any earlier point in item order.
 */
#include "excel2cad/line_plan.h"

#include <algorithm>
#include <cmath>

#include "platform/plane_segment.h"

namespace gw::excel2cad {

TDrawPoint TPlannedLine::secondBefore(std::size_t item) const {
  // The last lengthening before `item`, or the extent the line was added with.
  auto it = std::lower_bound(Lengthened.begin(), Lengthened.end(), item,
                             [](const auto& step, std::size_t at) { return step.first < at; });
  // Lengthened is appended in item order, so lower_bound finds the first step at or after `item`,
  // and the one before it is the latest earlier step. For example, with steps at items 4 and 9,
  // item 9 gives step 4's vertex, and item 3 gives AddedSecond.
  return it == Lengthened.begin() ? AddedSecond : std::prev(it)->second;
}

std::vector<std::size_t> TLinePlan::touching(SegmentDirection direction, TDrawPoint at) const {
  // The square a crossing selection around the border's first point takes.
  const PlaneRectangle square{at.x - kLineWindowHalfSide, at.y - kLineWindowHalfSide,
                              at.x + kLineWindowHalfSide, at.y + kLineWindowHalfSide};
  const bool horizontal = direction == SegmentDirection::Horizontal;
  const auto& index = horizontal ? horizontal_ : vertical_;
  const double along = horizontal ? at.y : at.x;
  // A straight line strays less than the straightness tolerance from its first point's line.
  const double reach = 2.0 * kLineWindowHalfSide;
  std::vector<std::size_t> found;
  // The multimap is ordered by the running coordinate, so the scan covers only that band. For y =
  // 10 it runs from 9.9998 to 10.0002; the exact segment test then decides.
  for (auto it = index.lower_bound(along - reach); it != index.end() && it->first <= along + reach;
       ++it) {
    const TPlannedLine& line = lines_[it->second];
    if (segmentTouchesRectangle({line.First.x, line.First.y}, {line.Second.x, line.Second.y},
                                square))
      found.push_back(it->second);
  }
  return found;
}

std::optional<std::size_t> TLinePlan::add(std::size_t item, const TBorderStroke& stroke) {
  const double width = options_.Widths.at(static_cast<std::size_t>(stroke.WeightClass));
  const SegmentDirection direction =
      DirectionOf(stroke.From.x, stroke.From.y, stroke.To.x, stroke.To.y);
  // Oblique strokes and strokes not marked Lengthen always start a new line.
  if (stroke.Lengthen && direction != SegmentDirection::Oblique) {
    bool lengthened = false;
    // Every matching line touched is lengthened, not only the first. Once any is, the stroke plans
    // no line of its own.
    for (std::size_t index : touching(direction, stroke.From)) {
      TPlannedLine& line = lines_[index];
      if (line.Direction != direction) continue;
      if (options_.Thickness && !(std::fabs(line.Width - width) <= kLineWidthTolerance)) continue;
      if (options_.Colour && line.Colour != stroke.Colour) continue;
      // Only the coordinate along the run moves; the other keeps the value the line was added
      // with.
      if (direction == SegmentDirection::Vertical)
        line.Second.y = stroke.To.y;
      else
        line.Second.x = stroke.To.x;
      line.Lengthened.emplace_back(item, line.Second);
      lengthened = true;
    }
    if (lengthened) return std::nullopt;
  }
  TPlannedLine line;
  line.First = stroke.From;
  line.Second = stroke.To;
  line.AddedSecond = stroke.To;
  // A line without the thickness option keeps the width 0 it is added with.
  line.Width = options_.Thickness ? width : 0.0;
  line.Colour = options_.Colour ? stroke.Colour : acByLayer;
  line.Direction = DirectionOf(stroke.From.x, stroke.From.y, stroke.To.x, stroke.To.y);
  line.AddedBy = item;
  const std::size_t index = lines_.size();
  // Oblique lines go into neither index, so touching never finds them and they are never
  // lengthened.
  if (line.Direction == SegmentDirection::Horizontal) horizontal_.emplace(line.First.y, index);
  if (line.Direction == SegmentDirection::Vertical) vertical_.emplace(line.First.x, index);
  lines_.push_back(std::move(line));
  return index;
}

}  // namespace gw::excel2cad
