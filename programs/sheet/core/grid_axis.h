// Where the columns (or the rows) of a sheet stand on the screen: pixels from the start of the
// first one at a zoom, and the line under a pixel. Sizes come from the sheet's size index, so
// every position costs O(log n) and finding the line under a pixel O(log² n), however large
// the sheet.
#pragma once

#include <cstdint>

#include "standins/sheet/worksheet.h"

namespace gw::programs::sheet {

class GridAxis {
 public:
  enum class Kind { Columns, Rows };

  GridAxis(const gw::sheet::Worksheet& sheet, Kind kind, double zoom = 1.0)
      : sheet_(&sheet), kind_(kind), zoom_(zoom) {}

  Kind kind() const { return kind_; }
  double zoom() const { return zoom_; }
  // The number of lines: every column or row of a sheet.
  std::int32_t count() const;
  // Pixels from the start of line 1 to the start of `line` (1 .. count() + 1): the sizes in
  // points at 96 pixels an inch, times the zoom, rounded once, so that edges never drift.
  std::int64_t start(std::int32_t line) const;
  std::int64_t end(std::int32_t line) const { return start(line + 1); }
  std::int64_t size(std::int32_t line) const { return end(line) - start(line); }
  // The line holding pixel `px` counted from the start of line 1 (lines of no size, hidden
  // ones, hold none); 1 before the first, count() past the last.
  std::int32_t lineAt(std::int64_t px) const;
  // The next line after (before) `line` that is not hidden; `line` itself at the sheet's edge.
  std::int32_t nextShown(std::int32_t line, int direction) const;

 private:
  const gw::sheet::Worksheet* sheet_;
  Kind kind_;
  double zoom_;
};

}  // namespace gw::programs::sheet
