#include "programs/sheet/core/grid_axis.h"

#include <cmath>

#include "platform/column_units.h"

namespace gw::programs::sheet {

std::int32_t GridAxis::count() const {
  return kind_ == Kind::Columns ? gw::sheet::kMaxColumns : gw::sheet::kMaxRows;
}

std::int64_t GridAxis::start(std::int32_t line) const {
  if (line <= 1) return 0;
  // A line past count() + 1 is clamped, so it starts at the end of the last line.
  const std::int32_t last = std::min(line - 1, count());
  const double points =
      kind_ == Kind::Columns ? sheet_->columnsWidth(1, last) : sheet_->rowsHeight(1, last);
  return std::llround(points / gw::kPointsPerPixel * zoom_);
}

std::int32_t GridAxis::lineAt(std::int64_t px) const {
  if (px < 0) return 1;
  // The first line whose end lies past px.
  std::int32_t low = 1, high = count();
  while (low < high) {
    const std::int32_t mid = low + (high - low) / 2;
    // end() never decreases, so this finds the first line whose end is past px. A hidden line has
    // end == start and is stepped over.
    if (end(mid) > px)
      high = mid;
    else
      low = mid + 1;
  }
  return low;
}

std::int32_t GridAxis::nextShown(std::int32_t line, int direction) const {
  for (std::int32_t l = line + direction; l >= 1 && l <= count(); l += direction)
    if (size(l) > 0) return l;
  return line;
}

}  // namespace gw::programs::sheet
