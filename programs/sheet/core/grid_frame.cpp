/*
 * Builds one view's SheetFrame in a fixed order: the column and row edges, a map of merged areas
 * over the visible cells, boxes for merged areas and single cells, then grid lines, borders and
 * diagonals. Boxes come before grid lines because spreading text records the columns it covers,
 * and grid lines skip those edges as well as edges inside merged areas. Every pixel is counted
 * from the first visible column and row and clamped to an int. A FrameBuilder serves one build
 * only, since build moves its frame out.
 */
#include "programs/sheet/core/grid_frame.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace gw::programs::sheet {

namespace {

using gw::sheet::Area;
using gw::sheet::BorderIndex;
using gw::sheet::CellRef;

// Far-away edges are kept in an int, well clear of overflow when rectangles are widened.
int clampPx(std::int64_t px) {
  // Clamping to ±2^30 rather than to the int limits leaves headroom, so adding a width or padding
  // to a clamped edge stays inside int.
  constexpr std::int64_t kFar = std::int64_t{1} << 30;
  return static_cast<int>(std::clamp(px, -kFar, kFar));
}

// The lines of one axis in view, from `first` until `extentPx` is filled.
std::vector<int> edgesInView(const GridAxis& axis, std::int32_t first, int extentPx,
                             std::int32_t& last) {
  // For example, columns of 64 px and extentPx 150 give edges 0, 64, 128, 192 and last = first +
  // 2, the last column only partly seen. When first is already past count(), last stays first - 1,
  // which makes the view empty.
  std::vector<int> edges{0};
  const std::int64_t origin = axis.start(first);
  last = first - 1;
  while (last < axis.count() && edges.back() < extentPx) {
    ++last;
    edges.push_back(clampPx(axis.end(last) - origin));
  }
  return edges;
}

// Which merged area (index into `areas`) each cell in view belongs to; -1 for none.
class MergeMap {
 public:
  MergeMap(const SheetFrame& f, const std::vector<Area>& areas)
      : f_(f), columns_(f.lastColumn - f.firstColumn + 1), cells_() {
    // Each area is clipped to the view. A later area overwrites an earlier one on any cell they
    // share, and an empty view leaves cells_ empty.
    const std::int32_t rows = f.lastRow - f.firstRow + 1;
    if (rows <= 0 || columns_ <= 0) return;
    cells_.assign(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns_), -1);
    for (std::size_t i = 0; i < areas.size(); ++i) {
      const Area& a = areas[i];
      for (std::int32_t r = std::max(a.top, f.firstRow); r <= std::min(a.bottom, f.lastRow); ++r)
        for (std::int32_t c = std::max(a.left, f.firstColumn); c <= std::min(a.right, f.lastColumn);
             ++c)
          cells_[slot(r, c)] = static_cast<int>(i);
    }
  }
  // -1 outside the view too.
  int at(std::int32_t row, std::int32_t column) const {
    if (row < f_.firstRow || row > f_.lastRow || column < f_.firstColumn ||
        column > f_.lastColumn || cells_.empty())
      return -1;
    return cells_[slot(row, column)];
  }
  bool sameArea(CellRef a, CellRef b) const {
    const int m = at(a.row, a.column);
    // Both cells must be in view and in one area. Two cells outside every area (both -1) do not
    // count as the same.
    return m >= 0 && m == at(b.row, b.column);
  }

 private:
  std::size_t slot(std::int32_t row, std::int32_t column) const {
    // Row-major order: the row offset times the view's column count, plus the column offset.
    return static_cast<std::size_t>(row - f_.firstRow) * static_cast<std::size_t>(columns_) +
           static_cast<std::size_t>(column - f_.firstColumn);
  }
  // Holds a reference to the frame, so the map must not outlive the SheetFrame it was built from.
  const SheetFrame& f_;
  std::int32_t columns_;
  std::vector<int> cells_;
};

class FrameBuilder {
 public:
  FrameBuilder(const gw::sheet::Worksheet& sheet, const GridAxis& columns, const GridAxis& rows,
               const TextWidth& measure)
      : sheet_(sheet), columns_(columns), rows_(rows), measure_(measure) {}

  SheetFrame build(CellRef topLeft, int widthPx, int heightPx) {
    f_.firstColumn = topLeft.column;
    f_.firstRow = topLeft.row;
    f_.columnEdges = edgesInView(columns_, topLeft.column, widthPx, f_.lastColumn);
    f_.rowEdges = edgesInView(rows_, topLeft.row, heightPx, f_.lastRow);
    // An empty view returns its edges only, with no boxes or lines.
    if (f_.lastColumn < f_.firstColumn || f_.lastRow < f_.firstRow) return std::move(f_);
    view_ = {f_.firstRow, f_.firstColumn, f_.lastRow, f_.lastColumn};
    // An area that is only partly in view is kept whole, so its box's rect may reach past the
    // view's edges.
    merged_ = sheet_.mergedAreasOverlapping(view_);
    MergeMap map(f_, merged_);
    // map is a local, so map_ is valid only while build runs. The add steps below must therefore
    // be called only from here.
    map_ = &map;
    // One list per row in view. It must be sized before the box steps fill it and before
    // addGridlines reads it.
    spread_.assign(static_cast<std::size_t>(f_.lastRow - f_.firstRow + 1), {});
    addMergedBoxes();
    addCellBoxes();
    addGridlines();
    addBorders();
    addDiagonals();
    return std::move(f_);
  }

 private:
  int left(std::int32_t column) const {
    // Counted from the first column in view. A column to its left gives a negative value, which
    // the boxes for cells outside the view rely on.
    return clampPx(columns_.start(column) - columns_.start(f_.firstColumn));
  }
  int top(std::int32_t row) const { return clampPx(rows_.start(row) - rows_.start(f_.firstRow)); }
  PxRect rectOf(const Area& a) const {
    return {left(a.left), top(a.top), left(a.right + 1), top(a.bottom + 1)};
  }
  bool shown(std::int32_t row, std::int32_t column) const {
    // A cell whose row or column has no pixels (a hidden one) is not shown.
    return f_.rowEdges[row - f_.firstRow + 1] > f_.rowEdges[row - f_.firstRow] &&
           f_.columnEdges[column - f_.firstColumn + 1] > f_.columnEdges[column - f_.firstColumn];
  }
  bool inMergedArea(CellRef ref) const {
    // Cells in view use the map. Cells outside it, such as neighbours reached while spreading
    // text, ask the sheet instead.
    if (view_.contains(ref)) return map_->at(ref.row, ref.column) >= 0;
    return sheet_.mergedAreaAt(ref).has_value();
  }

  void addMergedBoxes() {
    for (const Area& m : merged_) {
      const gw::sheet::Cell& anchor = sheet_.cellOrBlank(m.topLeft());
      const PxRect rect = rectOf(m);
      // rect and textRect are both the whole area. Merged text never spreads, since placementOf
      // with merged true leaves mayOverflow false.
      f_.boxes.push_back({m, rect, rect, placementOf(anchor, true)});
    }
  }

  void addCellBoxes() {
    for (std::int32_t r = f_.firstRow; r <= f_.lastRow; ++r) {
      if (rows_.size(r) == 0) continue;
      for (std::int32_t c = f_.firstColumn; c <= f_.lastColumn; ++c) {
        // Cells of merged areas were already boxed with their area.
        if (map_->at(r, c) >= 0) continue;
        const gw::sheet::Cell* cell = sheet_.findCell({r, c});
        // Only cells with a value, in visible columns, get a box of their own. Blank cells get
        // none.
        if (cell && cell->hasValue() && columns_.size(c) > 0) addCellBox(*cell, {r, c});
      }
      // The nearest texts beyond the view's edges may spread into it.
      if (auto before = sheet_.valueColumnBefore({r, f_.firstColumn})) addOutsideBox({r, *before});
      if (auto after = sheet_.valueColumnAfter({r, f_.lastColumn})) addOutsideBox({r, *after});
    }
  }

  void addOutsideBox(CellRef ref) {
    // A cell outside the view that belongs to a merged area spreads no text into it.
    if (inMergedArea(ref)) return;
    const gw::sheet::Cell& cell = sheet_.cellOrBlank(ref);
    const std::size_t before = f_.boxes.size();
    addCellBox(cell, ref);
    const PxRect& t = f_.boxes.back().textRect;
    // For example, a left-aligned text in the column just left of the view has a textRect ending
    // at x 0, and its box is dropped. If it crossed one 64 px column into view, right becomes 64
    // and the box is kept.
    if (f_.boxes.size() > before && (t.right <= 0 || t.left >= f_.columnEdges.back()))
      f_.boxes.pop_back();  // its text stays outside the view
  }

  void addCellBox(const gw::sheet::Cell& cell, CellRef ref) {
    CellBox box{Area::of(ref), rectOf(Area::of(ref)), {}, placementOf(cell, false)};
    // The text rectangle starts as the cell's own rectangle and widens only when the placement
    // allows overflow.
    box.textRect = box.rect;
    if (box.placement.mayOverflow) spreadText(box, cell, ref);
    f_.boxes.push_back(box);
  }

  // A cell that takes no text of its own: text from a neighbour may cross it.
  bool mayBeCrossed(CellRef ref) const {
    // A column off the sheet stops spreading at the sheet's edge.
    if (ref.column < 1 || ref.column > gw::sheet::kMaxColumns) return false;
    const gw::sheet::Cell* cell = sheet_.findCell(ref);
    // A cell with a value, or any cell of a merged area, blocks the text.
    return !(cell && cell->hasValue()) && !inMergedArea(ref);
  }

  // Widens the text's rectangle over empty neighbours until the text fits, to the right of a
  // text aligned left, to the left of one aligned right, on both sides of a centred one.
  void spreadText(CellBox& box, const gw::sheet::Cell& cell, CellRef ref) {
    // For example, a 150 px text in a 64 px cell needs 154 with padding, an excess of 90. A left
    // text wants 90 to the right, a right text 90 to the left, and a centred one 45 on each side.
    // An odd excess gives the extra pixel to the right.
    const int need = measure_(cell, ref) + 2 * kTextPaddingPx;
    const int excess = need - box.rect.width();
    if (excess <= 0) return;
    const Horizontal h = box.placement.horizontal;
    const int rightWanted = h == Horizontal::Left     ? excess
                            : h == Horizontal::Centre ? (excess + 1) / 2
                                                      : 0;
    const int leftWanted = h == Horizontal::Right    ? excess
                           : h == Horizontal::Centre ? excess / 2
                                                     : 0;
    std::int32_t firstCrossed = ref.column, lastCrossed = ref.column;
    // Whole columns are crossed until their widths cover what is wanted, stopping at the first
    // cell that may not be crossed. A hidden column adds 0 and is crossed for nothing, so the
    // result may fall short of the need or pass it.
    for (int gained = 0; gained < rightWanted && mayBeCrossed({ref.row, lastCrossed + 1});) {
      ++lastCrossed;
      gained += static_cast<int>(columns_.size(lastCrossed));
    }
    for (int gained = 0; gained < leftWanted && mayBeCrossed({ref.row, firstCrossed - 1});) {
      --firstCrossed;
      gained += static_cast<int>(columns_.size(firstCrossed));
    }
    // The widened rectangle runs from the left of the first crossed column to the right of the
    // last one.
    box.textRect.left = left(firstCrossed);
    box.textRect.right = left(lastCrossed + 1);
    // Recorded for grid lines only when the row is in view and at least one neighbour was crossed.
    if (ref.row >= f_.firstRow && ref.row <= f_.lastRow && lastCrossed > firstCrossed)
      spread_[static_cast<std::size_t>(ref.row - f_.firstRow)].push_back(
          {firstCrossed, lastCrossed});
  }

  // True when text spread over the row covers the edge between column - 1 and column.
  bool underSpreadText(std::int32_t row, std::int32_t column) const {
    // For example, text spread over columns 3..5 hides the edges before columns 4 and 5, but not
    // the edge before 3 or the one after 5.
    for (const auto& [first, last] : spread_[static_cast<std::size_t>(row - f_.firstRow)])
      if (first < column && column <= last) return true;
    return false;
  }

  static void addJoined(std::vector<GridSegment>& out, GridSegment s) {
    if (!out.empty()) {
      GridSegment& prev = out.back();
      // Joins s onto the previous segment only when it continues it along the same line. The loops
      // emit segments in order along each line, so neighbouring pieces meet end to start.
      if (prev.horizontal == s.horizontal && prev.at == s.at && prev.to == s.from) {
        prev.to = s.to;
        return;
      }
    }
    out.push_back(s);
  }

  void addGridlines() {
    // Vertical lines, column by column, joined down the rows.
    for (std::int32_t c = f_.firstColumn; c <= f_.lastColumn + 1; ++c) {
      const int x = f_.columnEdges[c - f_.firstColumn];
      for (std::int32_t r = f_.firstRow; r <= f_.lastRow; ++r) {
        // A hidden row adds no piece. The pieces on either side still meet at one pixel, so they
        // are joined across it.
        if (f_.rowEdges[r - f_.firstRow + 1] == f_.rowEdges[r - f_.firstRow]) continue;
        // No line between two cells of one merged area or under spread text. The left edge of
        // column 1 is always drawn.
        if (c > 1 && (map_->sameArea({r, c - 1}, {r, c}) || underSpreadText(r, c))) continue;
        addJoined(f_.gridlines,
                  {false, x, f_.rowEdges[r - f_.firstRow], f_.rowEdges[r - f_.firstRow + 1]});
      }
    }
    for (std::int32_t r = f_.firstRow; r <= f_.lastRow + 1; ++r) {
      const int y = f_.rowEdges[r - f_.firstRow];
      for (std::int32_t c = f_.firstColumn; c <= f_.lastColumn; ++c) {
        if (f_.columnEdges[c - f_.firstColumn + 1] == f_.columnEdges[c - f_.firstColumn]) continue;
        // Horizontal lines are cut only by merged areas, because text spreads sideways and never
        // down.
        if (r > 1 && map_->sameArea({r - 1, c}, {r, c})) continue;
        addJoined(f_.gridlines, {true, y, f_.columnEdges[c - f_.firstColumn],
                                 f_.columnEdges[c - f_.firstColumn + 1]});
      }
    }
  }

  // The heavier of the two lines on an edge shared by two cells (either may be off the sheet).
  gw::sheet::Border edgeLine(std::optional<CellRef> a, BorderIndex aSide, std::optional<CellRef> b,
                             BorderIndex bSide) const {
    // A cell off the sheet counts as having no line.
    gw::sheet::Border first = a ? sheet_.format(*a).borders[aSide] : gw::sheet::Border{};
    gw::sheet::Border second = b ? sheet_.format(*b).borders[bSide] : gw::sheet::Border{};
    // On a tie the first line is kept: the cell above, or the one before.
    return heaviness(second) > heaviness(first) ? second : first;
  }

  void addBorder(const GridSegment& s, const gw::sheet::Border& border) {
    // An edge with no line adds nothing, and neither does one of no length (a hidden row or
    // column).
    if (!border.hasLine() || s.from == s.to) return;
    if (!f_.borders.empty()) {
      BorderSegment& prev = f_.borders.back();
      // Joined only when the same border continues along the same line. A change of style starts a
      // new segment.
      if (prev.border == border && prev.line.horizontal == s.horizontal && prev.line.at == s.at &&
          prev.line.to == s.from) {
        prev.line.to = s.to;
        return;
      }
    }
    f_.borders.push_back({s, border});
  }

  void addBorders() {
    // r reaches lastRow + 1 for the bottom edge of the view, but never goes more than one past the
    // sheet's last row. On that final edge below is nullopt, so only the cell above counts.
    for (std::int32_t r = f_.firstRow; r <= f_.lastRow + 1 && r <= gw::sheet::kMaxRows + 1; ++r) {
      const int y = f_.rowEdges[r - f_.firstRow];
      for (std::int32_t c = f_.firstColumn; c <= f_.lastColumn; ++c) {
        // No border is drawn between two cells of one merged area.
        if (r > 1 && map_->sameArea({r - 1, c}, {r, c})) continue;
        std::optional<CellRef> above = r > 1 ? std::optional<CellRef>({r - 1, c}) : std::nullopt;
        std::optional<CellRef> below =
            r <= gw::sheet::kMaxRows ? std::optional<CellRef>({r, c}) : std::nullopt;
        addBorder(
            {true, y, f_.columnEdges[c - f_.firstColumn], f_.columnEdges[c - f_.firstColumn + 1]},
            edgeLine(above, BorderIndex::Bottom, below, BorderIndex::Top));
      }
    }
    for (std::int32_t c = f_.firstColumn; c <= f_.lastColumn + 1 && c <= gw::sheet::kMaxColumns + 1;
         ++c) {
      const int x = f_.columnEdges[c - f_.firstColumn];
      for (std::int32_t r = f_.firstRow; r <= f_.lastRow; ++r) {
        if (c > 1 && map_->sameArea({r, c - 1}, {r, c})) continue;
        std::optional<CellRef> before = c > 1 ? std::optional<CellRef>({r, c - 1}) : std::nullopt;
        std::optional<CellRef> after =
            c <= gw::sheet::kMaxColumns ? std::optional<CellRef>({r, c}) : std::nullopt;
        addBorder({false, x, f_.rowEdges[r - f_.firstRow], f_.rowEdges[r - f_.firstRow + 1]},
                  edgeLine(before, BorderIndex::Right, after, BorderIndex::Left));
      }
    }
  }

  void addDiagonals() {
    auto add = [&](const gw::sheet::CellFormat& format, const PxRect& rect) {
      for (BorderIndex index : {BorderIndex::DiagonalDown, BorderIndex::DiagonalUp}) {
        const gw::sheet::Border& line = format.borders[index];
        if (line.hasLine())
          f_.diagonals.push_back({rect, index == BorderIndex::DiagonalDown, line});
      }
    };
    // A merged area's diagonals cross its whole rectangle in its top-left cell's format. The cells
    // inside it add none of their own.
    for (const Area& m : merged_) add(sheet_.format(m.topLeft()), rectOf(m));
    for (std::int32_t r = f_.firstRow; r <= f_.lastRow; ++r)
      for (std::int32_t c = f_.firstColumn; c <= f_.lastColumn; ++c)
        if (map_->at(r, c) < 0 && shown(r, c))
          if (const gw::sheet::Cell* cell = sheet_.findCell({r, c}))
            add(cell->format, rectOf(Area::of({r, c})));
  }

  const gw::sheet::Worksheet& sheet_;
  const GridAxis& columns_;
  const GridAxis& rows_;
  const TextWidth& measure_;
  SheetFrame f_;
  Area view_;
  std::vector<Area> merged_;
  // Points at build's local MergeMap, and is valid only during build.
  const MergeMap* map_ = nullptr;
  // Per row in view, the columns first..last that spread text covers.
  std::vector<std::vector<std::pair<std::int32_t, std::int32_t>>> spread_;
};

}  // namespace

const CellBox* SheetFrame::boxAt(gw::sheet::CellRef cell) const {
  // Boxes are searched in the order they were added. Merged boxes come first, so a cell inside a
  // merged area finds its area's box.
  for (const CellBox& box : boxes)
    if (box.span.contains(cell)) return &box;
  return nullptr;
}

SheetFrame buildFrame(const gw::sheet::Worksheet& sheet, const GridAxis& columns,
                      const GridAxis& rows, gw::sheet::CellRef topLeft, int widthPx, int heightPx,
                      const TextWidth& measure) {
  // A fresh builder for each frame, because build moves its frame out.
  return FrameBuilder(sheet, columns, rows, measure).build(topLeft, widthPx, heightPx);
}

}  // namespace gw::programs::sheet
