/*
 * Rebuilds a table's cell layout from its drawn line segments. GridFromLines sorts near-horizontal
 * and near-vertical segments into row and column boundaries with boundariesOf, and drawnEdges
 * records which grid edges those boundaries cover. mergedAreas then joins cells that no drawn edge
 * parts, and isClosed decides which of those groups count as cells. The result is trimmed to the
 * rows and columns that hold closed cells, and cellOf lets cellAt map any point to its whole cell.
 */
#include "cad2excel/grid_lines.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numeric>
#include <string>

#include "automation/conversion_error.h"

namespace gw::cad2excel {

namespace {

// A stretch along a boundary, always from the smaller coordinate to the larger.
struct Span {
  double from = 0.0;
  double to = 0.0;
};

// The segments that lie on one row or column boundary: where it lies across the table, and
// the stretches along it that are drawn.
struct Boundary {
  double at = 0.0;
  std::vector<Span> spans;

  // Whether the lines run along the whole edge from `a` to `b` (a < b), leaving out
  // `tolerance` at each end for lines that nearly meet.
  bool covers(double a, double b, double tolerance) const {
    double lo = a + tolerance;
    double hi = b - tolerance;
    // When the edge is shorter than twice the tolerance, only its midpoint has to be covered.
    if (lo > hi) lo = hi = (a + b) / 2.0;
    // The spans are sorted and apart: only the last one starting at or before `lo` can do.
    auto after = std::upper_bound(spans.begin(), spans.end(), lo,
                                  [](double x, const Span& span) { return x < span.from; });
    // Merged spans are sorted and separated by more than the tolerance, so the edge counts as
    // covered only when a single span holds all of [lo, hi].
    return after != spans.begin() && std::prev(after)->to >= hi;
  }
};

// A segment reduced to its position across its direction (the mean of its two end coordinates) and
// its span along it.
struct Placed {
  double at;
  Span span;
};

// Boundaries from segments given as position across and span along, nearest positions first
// joined; spans along one boundary closer than `tolerance` are joined too.
std::vector<Boundary> boundariesOf(std::vector<Placed> placed, double tolerance) {
  std::sort(placed.begin(), placed.end(),
            [](const Placed& a, const Placed& b) { return a.at < b.at; });
  std::vector<Boundary> out;
  std::size_t begin = 0;
  while (begin < placed.size()) {
    std::size_t end = begin + 1;
    while (end < placed.size() && placed[end].at - placed[begin].at <= tolerance) ++end;
    Boundary b;
    std::vector<Span> spans;
    double sum = 0.0;
    for (std::size_t i = begin; i < end; ++i) {
      sum += placed[i].at;
      spans.push_back(placed[i].span);
    }
    // The boundary lies at the plain mean of its segments' positions, without weighting by length.
    b.at = sum / static_cast<double>(end - begin);
    std::sort(spans.begin(), spans.end(),
              [](const Span& x, const Span& y) { return x.from < y.from; });
    for (const Span& s : spans) {
      // A span that starts within tolerance of the running end is merged into it; with tolerance
      // 0.5, the spans [0,2], [2.3,5] and [6,7] become [0,5] and [6,7].
      if (!b.spans.empty() && s.from <= b.spans.back().to + tolerance)
        b.spans.back().to = std::max(b.spans.back().to, s.to);
      else
        b.spans.push_back(s);
    }
    out.push_back(std::move(b));
    begin = end;
  }
  return out;
}

class UnionFind {
 public:
  explicit UnionFind(std::size_t n) : parent_(n) { std::iota(parent_.begin(), parent_.end(), 0); }
  std::size_t find(std::size_t i) {
    while (parent_[i] != i) i = parent_[i] = parent_[parent_[i]];
    return i;
  }
  bool join(std::size_t a, std::size_t b) {
    a = find(a);
    b = find(b);
    if (a == b) return false;
    // The smaller index always becomes the root, so each group's root is its first cell in
    // row-major order.
    parent_[std::max(a, b)] = std::min(a, b);
    return true;
  }

 private:
  std::vector<std::size_t> parent_;
};

// Which edges of the grid are drawn: horizontal[r][c] is the top edge of grid row r (r = rows
// is the bottom of the last) over column c; vertical[r][c] the left edge of column c in row r.
struct DrawnEdges {
  std::vector<std::vector<bool>> horizontal;
  std::vector<std::vector<bool>> vertical;
};

DrawnEdges drawnEdges(const std::vector<Boundary>& rows, const std::vector<Boundary>& columns,
                      double tolerance) {
  // n boundaries bound n − 1 grid rows or columns; the rows arrive top first.
  const std::size_t nRows = rows.size() - 1;
  const std::size_t nColumns = columns.size() - 1;
  DrawnEdges edges;
  edges.horizontal.assign(nRows + 1, std::vector<bool>(nColumns));
  edges.vertical.assign(nRows, std::vector<bool>(nColumns + 1));
  for (std::size_t r = 0; r <= nRows; ++r)
    for (std::size_t c = 0; c < nColumns; ++c)
      edges.horizontal[r][c] = rows[r].covers(columns[c].at, columns[c + 1].at, tolerance);
  for (std::size_t r = 0; r < nRows; ++r)
    for (std::size_t c = 0; c <= nColumns; ++c)
      edges.vertical[r][c] = columns[c].covers(rows[r + 1].at, rows[r].at, tolerance);
  return edges;
}

// Joins the grid cells that no drawn edge parts, then widens every group to the rectangle
// around it (a group of another shape swallows what its rectangle covers).
std::vector<GridArea> mergedAreas(const DrawnEdges& edges, std::size_t nRows,
                                  std::size_t nColumns) {
  UnionFind groups(nRows * nColumns);
  auto at = [nColumns](std::size_t r, std::size_t c) { return r * nColumns + c; };
  for (std::size_t r = 0; r < nRows; ++r) {
    for (std::size_t c = 0; c < nColumns; ++c) {
      // Neighbours join across every undrawn inner edge: to the right through vertical edge c + 1,
      // and downward through horizontal edge r + 1.
      if (c + 1 < nColumns && !edges.vertical[r][c + 1]) groups.join(at(r, c), at(r, c + 1));
      if (r + 1 < nRows && !edges.horizontal[r + 1][c]) groups.join(at(r, c), at(r + 1, c));
    }
  }
  std::vector<GridArea> box(nRows * nColumns);
  // Repeats until no join happens. Each pass takes every group's bounding rectangle and joins all
  // cells inside it; a grown group may then overlap another group, so the rectangles have to be
  // computed again.
  for (bool changed = true; changed;) {
    changed = false;
    std::vector<bool> seen(nRows * nColumns, false);
    for (std::size_t r = 0; r < nRows; ++r) {
      for (std::size_t c = 0; c < nColumns; ++c) {
        const std::size_t root = groups.find(at(r, c));
        const auto row = static_cast<std::int32_t>(r);
        const auto column = static_cast<std::int32_t>(c);
        GridArea& area = box[root];
        // The first cell met for a root resets its rectangle, because `box` still holds the values
        // from the previous pass.
        if (!seen[root]) {
          area = GridArea{row, column, row, column};
          seen[root] = true;
          continue;
        }
        area.top = std::min(area.top, row);
        area.bottom = std::max(area.bottom, row);
        area.left = std::min(area.left, column);
        area.right = std::max(area.right, column);
      }
    }
    for (std::size_t root = 0; root < box.size(); ++root) {
      if (!seen[root]) continue;
      const GridArea area = box[root];
      for (auto r = static_cast<std::size_t>(area.top); r <= static_cast<std::size_t>(area.bottom);
           ++r)
        for (auto c = static_cast<std::size_t>(area.left);
             c <= static_cast<std::size_t>(area.right); ++c)
          changed = groups.join(root, at(r, c)) || changed;
    }
  }
  std::vector<GridArea> areas;
  // Once the loop ends, every group fills its rectangle, so each root is its area's top-left cell.
  for (std::size_t i = 0; i < nRows * nColumns; ++i)
    if (groups.find(i) == i) areas.push_back(box[i]);
  return areas;
}

bool isClosed(const GridArea& a, const DrawnEdges& edges) {
  for (std::int32_t c = a.left; c <= a.right; ++c) {
    const auto column = static_cast<std::size_t>(c);
    // The top edge of the area is horizontal[top] and its bottom edge is horizontal[bottom + 1],
    // because horizontal[r] is the top of row r.
    if (!edges.horizontal[static_cast<std::size_t>(a.top)][column] ||
        !edges.horizontal[static_cast<std::size_t>(a.bottom) + 1][column])
      return false;
  }
  for (std::int32_t r = a.top; r <= a.bottom; ++r) {
    const auto row = static_cast<std::size_t>(r);
    if (!edges.vertical[row][static_cast<std::size_t>(a.left)] ||
        !edges.vertical[row][static_cast<std::size_t>(a.right) + 1])
      return false;
  }
  return true;
}

}  // namespace

std::optional<GridArea> LineGrid::cellAt(double x, double y) const {
  if (columnEdges.size() < 2 || rowEdges.size() < 2) return std::nullopt;
  // Points that lie exactly on the outer boundaries count as inside.
  if (x < columnEdges.front() || x > columnEdges.back()) return std::nullopt;
  if (y > rowEdges.front() || y < rowEdges.back()) return std::nullopt;
  // upper_bound puts an x that lies exactly on an inner boundary into the column to its right; the
  // min keeps an x on the last boundary in the last column.
  const auto column = std::min<std::ptrdiff_t>(
      std::upper_bound(columnEdges.begin(), columnEdges.end(), x) - columnEdges.begin() - 1,
      columns() - 1);
  const auto row = std::min<std::ptrdiff_t>(
      std::upper_bound(rowEdges.begin(), rowEdges.end(), y, std::greater<>()) - rowEdges.begin() -
          1,
      rows() - 1);
  // Every grid position of a merged cell maps to the same entry, so any point inside it returns
  // the whole area.
  return cells[cellOf[static_cast<std::size_t>(row * columns() + column)]];
}

std::int32_t LineGrid::nearestColumn(double x) const {
  const auto after = std::upper_bound(columnEdges.begin(), columnEdges.end(), x);
  const auto column = static_cast<std::int32_t>(after - columnEdges.begin()) - 1;
  // x left of the grid becomes column 0, and x on or beyond the last edge becomes the last column.
  return std::clamp(column, 0, columns() - 1);
}

std::optional<LineGrid> GridFromLines(const LineSegments& segments, double tolerance) {
  std::vector<Placed> horizontal;
  std::vector<Placed> vertical;
  for (const LineSegment& s : segments) {
    const double dx = s.x2 - s.x1;
    const double dy = s.y2 - s.y1;
    const double length = std::hypot(dx, dy);
    if (!(length > 0.0) || !std::isfinite(length)) continue;
    // A segment within one degree of horizontal is placed at its mean y with its x range as span,
    // and likewise for vertical; a segment that leans more in both directions is ignored.
    if (std::fabs(dy) <= kLeanSine * length)
      horizontal.push_back({(s.y1 + s.y2) / 2.0, {std::min(s.x1, s.x2), std::max(s.x1, s.x2)}});
    else if (std::fabs(dx) <= kLeanSine * length)
      vertical.push_back({(s.x1 + s.x2) / 2.0, {std::min(s.y1, s.y2), std::max(s.y1, s.y2)}});
  }
  std::vector<Boundary> rows = boundariesOf(std::move(horizontal), tolerance);
  std::vector<Boundary> columns = boundariesOf(std::move(vertical), tolerance);
  if (rows.size() < 2 || columns.size() < 2) return std::nullopt;
  // Boundaries come out in rising y, so reversing them puts the top first, matching GridArea rows
  // counted from the top.
  std::reverse(rows.begin(), rows.end());  // top first

  const std::size_t nRows = rows.size() - 1;
  const std::size_t nColumns = columns.size() - 1;
  // Dividing instead of multiplying avoids overflow in the product; nColumns is at least 1 here.
  if (nRows > kMaxGridCells / nColumns) {
    throw automation::ConversionError("窗口里的表格线分出了 " + std::to_string(nRows) + " 行 " +
                                      std::to_string(nColumns) + " 列，超出了能读成表格的 " +
                                      std::to_string(kMaxGridCells) + " 格；请只框选表格");
  }
  const DrawnEdges edges = drawnEdges(rows, columns, tolerance);

  // Areas not closed by lines fall apart into their grid cells.
  std::vector<GridArea> cells;
  std::vector<bool> closed;
  for (const GridArea& area : mergedAreas(edges, nRows, nColumns)) {
    if (isClosed(area, edges)) {
      cells.push_back(area);
      closed.push_back(true);
      continue;
    }
    // An area not framed on all four sides is split back into single cells, each marked not
    // closed.
    for (std::int32_t r = area.top; r <= area.bottom; ++r)
      for (std::int32_t c = area.left; c <= area.right; ++c) {
        cells.push_back(GridArea{r, c, r, c});
        closed.push_back(false);
      }
  }

  // The outer rows and columns that hold no closed cell are no part of the table.
  GridArea kept{static_cast<std::int32_t>(nRows), static_cast<std::int32_t>(nColumns), -1, -1};
  // `kept` starts inverted (top at nRows, bottom at −1) so that the first closed cell sets it; if
  // bottom is still −1 afterwards, no closed cell exists.
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (!closed[i]) continue;
    kept.top = std::min(kept.top, cells[i].top);
    kept.left = std::min(kept.left, cells[i].left);
    kept.bottom = std::max(kept.bottom, cells[i].bottom);
    kept.right = std::max(kept.right, cells[i].right);
  }
  if (kept.bottom < 0) return std::nullopt;

  LineGrid grid;
  // Columns kept from left to right + 1 take the boundaries on both sides of every kept column.
  for (auto c = kept.left; c <= kept.right + 1; ++c)
    grid.columnEdges.push_back(columns[static_cast<std::size_t>(c)].at);
  for (auto r = kept.top; r <= kept.bottom + 1; ++r)
    grid.rowEdges.push_back(rows[static_cast<std::size_t>(r)].at);
  grid.cellOf.assign(static_cast<std::size_t>(grid.rows() * grid.columns()), 0);
  for (const GridArea& cell : cells) {
    // Closed cells define the kept range and open areas were split into single cells, so a cell
    // lies either wholly inside or wholly outside and none is cut.
    if (cell.top < kept.top || cell.bottom > kept.bottom || cell.left < kept.left ||
        cell.right > kept.right)
      continue;
    grid.cells.push_back(GridArea{cell.top - kept.top, cell.left - kept.left,
                                  cell.bottom - kept.top, cell.right - kept.left});
  }
  // Cells are sorted by their top-left corner in row-major order.
  std::sort(grid.cells.begin(), grid.cells.end(), [](const GridArea& a, const GridArea& b) {
    return a.top != b.top ? a.top < b.top : a.left < b.left;
  });
  for (std::size_t i = 0; i < grid.cells.size(); ++i) {
    const GridArea& cell = grid.cells[i];
    // The kept cells partition the kept rectangle, so this loop sets every entry of cellOf.
    for (std::int32_t r = cell.top; r <= cell.bottom; ++r)
      for (std::int32_t c = cell.left; c <= cell.right; ++c)
        grid.cellOf[static_cast<std::size_t>(r * grid.columns() + c)] = i;
  }
  return grid;
}

}  // namespace gw::cad2excel
