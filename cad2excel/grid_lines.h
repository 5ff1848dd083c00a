// The grid of a drawn table from its own lines: horizontal and vertical segments give the row
// and column boundaries, and a boundary that does not run along a cell's edge leaves the cells
// on both sides of that edge merged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace gw::cad2excel {

// A straight piece of a LINE or of a polyline, in drawing units.
struct LineSegment {
  double x1 = 0.0;
  double y1 = 0.0;
  double x2 = 0.0;
  double y2 = 0.0;
  bool operator==(const LineSegment&) const = default;
};
using LineSegments = std::vector<LineSegment>;

// A rectangle of grid cells, 0-based: rows counted from the top, columns from the left,
// both ends included.
struct GridArea {
  std::int32_t top = 0;
  std::int32_t left = 0;
  std::int32_t bottom = 0;
  std::int32_t right = 0;
  bool isSingleCell() const { return top == bottom && left == right; }
  bool operator==(const GridArea&) const = default;
};

// The table the lines draw.
struct LineGrid {
  std::vector<double> columnEdges;  // x of the column boundaries, left to right
  std::vector<double> rowEdges;     // y of the row boundaries, top to bottom
  std::vector<GridArea> cells;      // every cell once, merged ones as their whole area
  std::vector<std::size_t> cellOf;  // row-major over the grid: the index in `cells`

  std::int32_t columns() const { return static_cast<std::int32_t>(columnEdges.size()) - 1; }
  std::int32_t rows() const { return static_cast<std::int32_t>(rowEdges.size()) - 1; }
  // The cell holding the point, or none when the point lies outside the grid.
  std::optional<GridArea> cellAt(double x, double y) const;
  // The grid column whose span holds x, the outermost one when x lies beyond the grid.
  std::int32_t nearestColumn(double x) const;
};

// The sine of the largest angle by which a segment may lean and still count as horizontal or
// vertical (one degree).
inline constexpr double kLeanSine = 0.0174524064;

// The most grid cells the lines of one window may part: far beyond any drawn table, and few
// enough that the grid's bookkeeping stays within tens of megabytes.
inline constexpr std::size_t kMaxGridCells = 2'000'000;

// Builds the grid from the horizontal and vertical segments; the others are ignored. Segments
// whose positions differ by at most `tolerance` lie on one boundary, and gaps along a boundary
// of at most `tolerance` are closed. Areas bounded by lines on all four sides are the cells; a
// part of the grid not closed by lines stays in single cells, and outer rows and columns with
// no closed cell are dropped. None when fewer than two horizontal or two vertical boundaries
// remain. Raises automation::ConversionError when the lines part more than kMaxGridCells grid
// cells.
std::optional<LineGrid> GridFromLines(const LineSegments& segments, double tolerance);

}  // namespace gw::cad2excel
