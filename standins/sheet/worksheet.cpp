/*
 * Keeps a sheet's cells in a map ordered row-major by a packed key (row above kColumnBits, column
 * below), with a hash index built on first lookup and a small cache of recent lookups. Any
 * insertion or erasure must forget that cache and keep a built index in step. Column and row sizes
 * live in maps mirrored into two SizeIndex trees, so span sums need no walk. Merged areas, the
 * selection and formula results are kept beside the cells. Every change ends by telling the
 * observer through cellsChanged or layoutChanged.
 */
#include "standins/sheet/worksheet.h"

#include <algorithm>
#include <iterator>
#include <tuple>

#include "platform/automation_error.h"
#include "standins/sheet/number_display.h"

namespace gw::sheet {

namespace {

void checkColumn(std::int32_t column) {
  // Row 1 is always valid, so only the column is really checked.
  checkCell(1, column, "Column");
}
void checkRow(std::int32_t row) {
  checkCell(row, 1, "Row");
}

void checkRowHeight(double points) {
  // The negated form also rejects NaN, since every comparison with NaN is false.
  if (!(points >= 0 && points <= kMaxRowHeightPoints)) {
    throw AutomationError("Unable to set the RowHeight property: " + std::to_string(points) +
                          " lies outside 0.." + std::to_string(kMaxRowHeightPoints) + " points");
  }
}

void checkColumnWidth(double points) {
  // The width limit is given in characters and is converted to points before the comparison.
  double widest = pointsFromCharacters(kMaxColumnWidthCharacters);
  if (!(points >= 0 && points <= widest)) {
    throw AutomationError("Unable to set the ColumnWidth property: " + std::to_string(points) +
                          " points lies outside 0.." + std::to_string(widest));
  }
}

// The neighbour across an edge, when it lies on the sheet.
std::optional<CellRef> neighbourAcross(CellRef ref, BorderIndex edge) {
  CellRef n = ref;
  switch (edge) {
    case BorderIndex::Left:
      --n.column;
      break;
    case BorderIndex::Right:
      ++n.column;
      break;
    case BorderIndex::Top:
      --n.row;
      break;
    case BorderIndex::Bottom:
      ++n.row;
      break;
    default:
      // Only the four edges have a neighbour; any other border index gives none.
      return std::nullopt;
  }
  if (n.row < 1 || n.row > kMaxRows || n.column < 1 || n.column > kMaxColumns) return std::nullopt;
  return n;
}

// The neighbours across an edge of every cell of an area that has one on the sheet: the area
// moved one cell across the edge, cut at the sheet's end; nothing when none lies on the sheet.
std::optional<Area> areaAcross(const Area& area, BorderIndex edge) {
  Area moved = area;
  switch (edge) {
    case BorderIndex::Left:
      // For columns 1..3 this gives 1..2, the neighbours of columns 2..3, because column 1 has
      // none on the sheet. For column 1 alone it gives 1..0, which is empty and is refused below.
      moved.left = std::max(area.left - 1, 1);
      moved.right = area.right - 1;
      break;
    case BorderIndex::Right:
      moved.left = area.left + 1;
      moved.right = std::min(area.right + 1, kMaxColumns);
      break;
    case BorderIndex::Top:
      moved.top = std::max(area.top - 1, 1);
      moved.bottom = area.bottom - 1;
      break;
    case BorderIndex::Bottom:
      moved.top = area.top + 1;
      moved.bottom = std::min(area.bottom + 1, kMaxRows);
      break;
    default:
      return std::nullopt;
  }
  if (moved.left > moved.right || moved.top > moved.bottom) return std::nullopt;
  return moved;
}

// The total size of lines first..last: those with a size of their own as `sizes` holds
// them, the rest `fallback` each.
double sizeOver(const SizeIndex& sizes, std::int32_t first, std::int32_t last, double fallback) {
  SizeIndex::Summary own = sizes.over(first, last);
  return fallback * (last - first + 1 - own.count) + own.total;
}

// The size every line of first..last shares; nothing when they differ (or for no lines).
std::optional<double> commonOver(const SizeIndex& sizes, std::int32_t first, std::int32_t last,
                                 double fallback) {
  if (first > last) return std::nullopt;
  SizeIndex::Summary own = sizes.over(first, last);
  // No line has a size of its own, so every line has the fallback.
  if (own.count == 0) return fallback;
  if (own.least != own.most) return std::nullopt;
  if (own.count < last - first + 1 && own.least != fallback) return std::nullopt;
  return own.least;
}

}  // namespace

Worksheet::Worksheet(std::u16string name, Font defaultFont) : name_(std::move(name)) {
  // blank_ stands for every unstored cell, and each new cell copies its format, so the sheet's
  // default font becomes the font of every new cell.
  blank_.format.font = std::move(defaultFont);
}

void Worksheet::setName(std::u16string name) {
  name_ = std::move(name);
  if (observer_) observer_->sheetsChanged();
}

CellRef Worksheet::refOf(std::uint64_t key) {
  // Reverses key(): the row comes from the high bits, the column from the low kColumnBits bits.
  return {std::int32_t(key >> kColumnBits), std::int32_t(key & ((1u << kColumnBits) - 1))};
}

// ---- Cells ----

const Cell* Worksheet::findCell(CellRef ref) const {
  const std::uint64_t k = key(ref);
  // Misses are cached too (with a null cell), so a repeated lookup of an empty position also skips
  // the index.
  for (std::size_t i = 0; i < FoundCells::kCount; ++i) {
    const FoundCells::Entry& e = lastFound_.entries[i];
    if (e.used && e.key == k) {
      lastFound_.last = i;
      return e.cell;
    }
  }
  // The hash index is built once, over every stored cell, on the first lookup that misses the
  // cache; afterwards cell() and clear() keep it in step.
  if (!index_.made) {
    index_.cells.reserve(cells_.size());
    for (const auto& [stored, c] : cells_) index_.cells.emplace(stored, &c);
    index_.made = true;
  }
  auto it = index_.cells.find(k);
  const Cell* found = it == index_.cells.end() ? nullptr : it->second;
  // The oldest entry is replaced round-robin. Map nodes do not move, so a cached pointer stays
  // valid until its cell is erased.
  lastFound_.entries[lastFound_.next] = {k, found, true};
  lastFound_.last = lastFound_.next;
  lastFound_.next = (lastFound_.next + 1) % FoundCells::kCount;
  return found;
}

Cell& Worksheet::cell(CellRef ref) {
  // An address off the sheet raises before anything is stored.
  checkCell(ref.row, ref.column, "Cells");
  // File readers make cells in row-major order: a cell past the last one goes in at the end
  // without a search from the root.
  const std::uint64_t k = key(ref);
  // When the new key is above every stored one, end() is the exact hint; otherwise lower_bound
  // finds the place.
  const auto hint =
      !cells_.empty() && std::prev(cells_.end())->first < k ? cells_.end() : cells_.lower_bound(k);
  const std::size_t before = cells_.size();
  auto it = cells_.try_emplace(hint, k);
  // The hinted try_emplace returns only an iterator, so whether a cell was inserted is read from
  // the change in size.
  const bool inserted = cells_.size() != before;
  if (inserted) {
    it->second.format = blank_.format;
    // A cached miss for this key would otherwise go on reporting no cell.
    lastFound_.forget();
    if (index_.made) index_.cells.emplace(k, &it->second);
  }
  return it->second;
}

void Worksheet::setValue(CellRef ref, CellValue value) {
  // Writing a value ends the cell's formula.
  if (!formulas_.empty()) formulas_.erase(key(ref));
  Cell& c = cell(ref);
  c.value = std::move(value);
  // The runs belonged to the old text, so the new value is shown in the cell's own font.
  c.runs.clear();
  cellsChanged(Area::of(ref));
}

void Worksheet::setRichText(CellRef ref, const std::vector<RichTextPiece>& pieces) {
  if (!formulas_.empty()) formulas_.erase(key(ref));
  sheet::setRichText(cell(ref), pieces);
  cellsChanged(Area::of(ref));
}

std::u16string Worksheet::displayText(CellRef ref) const {
  const Cell& c = cellOrBlank(ref);
  return sheet::displayText(c.value, c.format.numberFormat, dateSystem_);
}

std::u16string_view Worksheet::shownTextOtherwise(const Cell& c) const {
  // The text is kept in a member so that the returned view stays valid; the next call overwrites
  // it.
  lastShownOther_ = sheet::displayText(c.value, c.format.numberFormat, dateSystem_);
  return lastShownOther_;
}

void Worksheet::setFont(CellRef ref, const Font& font) {
  // The whole font is replaced, in the cell's format and in every run of its text.
  editAllCharacters(cell(ref), [&](Font& f) { f = font; });
  cellsChanged(Area::of(ref));
}

void Worksheet::setHorizontalAlignment(CellRef ref, int code) {
  // The code is checked before cell() is called, so a rejected code does not create a cell.
  if (!isHorizontalAlignment(code)) {
    throw AutomationError("Unable to set the HorizontalAlignment property: " +
                          std::to_string(code) + " is no alignment");
  }
  cell(ref).format.horizontalAlignment = code;
  cellsChanged(Area::of(ref));
}

void Worksheet::setVerticalAlignment(CellRef ref, int code) {
  if (!isVerticalAlignment(code)) {
    throw AutomationError("Unable to set the VerticalAlignment property: " + std::to_string(code) +
                          " is no alignment");
  }
  cell(ref).format.verticalAlignment = code;
  cellsChanged(Area::of(ref));
}

void Worksheet::setWrapText(CellRef ref, bool wrap) {
  cell(ref).format.wrapText = wrap;
  cellsChanged(Area::of(ref));
}

Border Worksheet::border(const Cell& cell, CellRef ref, BorderIndex index) const {
  const Border& own = cell.format.borders[index];
  // A line of the cell's own always wins, and only the four edges are ever borrowed from a
  // neighbour.
  if (own.hasLine() || !isEdge(index)) return own;
  // A hidden neighbour shows none of its lines, so it lends none to the edge either.
  if (auto n = neighbourAcross(ref, index);
      n && columnWidth(n->column) > 0.0 && rowHeight(n->row) > 0.0) {
    // The neighbour's opposite side is the same edge: the left line of B2 is the right line of A2.
    const Border& shared = format(*n).borders[oppositeEdge(index)];
    if (shared.hasLine()) return shared;
  }
  return own;
}

void Worksheet::setBorder(CellRef ref, BorderIndex index, const Border& border) {
  // All three parts are checked before anything is stored.
  if (!isLineStyle(border.lineStyle) || !isBorderWeight(border.weight) ||
      !isBorderColorIndex(border.colorIndex)) {
    throw AutomationError("Unable to set the border: line style " +
                          std::to_string(border.lineStyle) + ", weight " +
                          std::to_string(border.weight) + ", colour index " +
                          std::to_string(border.colorIndex) + " is not a border");
  }
  cell(ref).format.borders[index] = border;
  Area changed = Area::of(ref);
  if (isEdge(index)) {
    if (auto n = neighbourAcross(ref, index)) {
      auto it = cells_.find(key(*n));
      // One edge keeps a single owner: the neighbour's matching line is cleared, but only when
      // that neighbour is stored, so no cell is created for it.
      if (it != cells_.end()) it->second.format.borders[oppositeEdge(index)] = Border{};
      // The neighbour is reported as changed even when it is unstored, since the edge it shows has
      // changed.
      changed = changed.unite(Area::of(*n));
    }
  }
  cellsChanged(changed);
}

template <class Visit>
void Worksheet::forEachStored(const Area& area, const Visit& visit) const {
  // The key range from the top-left corner to the bottom-right corner also spans columns outside
  // the area in every row between, so each cell is tested. The cost follows the stored cells of
  // rows top..bottom.
  auto end = cells_.upper_bound(key({area.bottom, area.right}));
  for (auto it = cells_.lower_bound(key(area.topLeft())); it != end; ++it) {
    CellRef ref = refOf(it->first);
    if (area.contains(ref)) visit(ref, it->second);
  }
}

void Worksheet::visit(const Area& area, CellReader reader) const {
  // A small area is read position by position, blanks included, each with its address.
  if (!isLarge(area)) {
    for (std::int32_t r = area.top; r <= area.bottom; ++r)
      for (std::int32_t c = area.left; c <= area.right; ++c) {
        CellRef ref{r, c};
        reader(cellOrBlank(ref), &ref);
      }
    return;
  }
  std::int64_t stored = 0;
  forEachStored(area, [&](CellRef ref, const Cell& cell) {
    ++stored;
    reader(cell, &ref);
  });
  // In a large area, every unstored position is reported by one call with the blank cell and a
  // null address, and only when at least one such position exists.
  if (stored < area.cellCount()) reader(blank_, nullptr);
}

void Worksheet::visitLines(const Area& area, BorderIndex side, LineReader reader,
                           const bool* stop) const {
  // The flag is read before each call, so a reader can set it to end the walk.
  const auto stopped = [stop] { return stop && *stop; };
  // Each position costs a look-up; the stored cells cost two passes over those of the area's
  // rows. So a line shorter than the sheet's stored cells is read position by position.
  if (area.cellCount() <= static_cast<std::int64_t>(cells_.size())) {
    for (std::int32_t r = area.top; r <= area.bottom; ++r)
      for (std::int32_t c = area.left; c <= area.right; ++c) {
        if (stopped()) return;
        reader(border({r, c}, side));
      }
    return;
  }
  std::int64_t visited = 0;
  forEachStored(area, [&](CellRef ref, const Cell& cell) {
    if (stopped()) return;
    ++visited;
    // A stored cell may still borrow a line from its neighbour, which border() looks up.
    reader(border(cell, ref, side));
  });
  if (stopped()) return;
  // An unstored position shows the line of its neighbour across the side when that is stored:
  // those neighbours are the stored cells of the area moved one cell across the side.
  if (std::optional<Area> across = areaAcross(area, side)) {
    forEachStored(*across, [&](CellRef neighbour, const Cell&) {
      if (stopped()) return;
      // Going back across from the neighbour always lands inside the area, because the moved area
      // was cut to the neighbours of the area's own cells.
      const CellRef ref = *neighbourAcross(neighbour, oppositeEdge(side));
      if (findCell(ref)) return;  // visited above
      ++visited;
      reader(border(blank_, ref, side));
    });
  }
  // Every other position is unstored beside an unstored neighbour (or the sheet's end), and
  // the blank cell carries no lines (a sheet's default format is a font only), so nothing is
  // lent across the edge: the blank cell's own line is what they show.
  if (visited < area.cellCount() && !stopped()) reader(blank_.format.borders[side]);
}

void Worksheet::update(const Area& area, const CellWriter& writer) {
  // A small area creates every cell it writes. A large one writes only the cells already stored,
  // so unstored positions keep the blank cell's state.
  if (!isLarge(area)) {
    for (std::int32_t r = area.top; r <= area.bottom; ++r)
      for (std::int32_t c = area.left; c <= area.right; ++c) writer({r, c}, cell({r, c}));
  } else {
    auto end = cells_.upper_bound(key({area.bottom, area.right}));
    for (auto it = cells_.lower_bound(key(area.topLeft())); it != end; ++it) {
      CellRef ref = refOf(it->first);
      if (area.contains(ref)) writer(ref, it->second);
    }
  }
  // The whole area is reported, whether or not the writer changed anything.
  cellsChanged(area);
}

void Worksheet::clear(const Area& area, bool formatsToo) {
  // Formulas are forgotten first, so none is left on a cell that is emptied.
  forgetFormulas(area);
  auto end = cells_.upper_bound(key({area.bottom, area.right}));
  for (auto it = cells_.lower_bound(key(area.topLeft())); it != end;) {
    if (!area.contains(refOf(it->first))) {
      ++it;
      continue;
    }
    if (formatsToo) {
      lastFound_.forget();
      if (index_.made) index_.cells.erase(it->first);
      // erase returns the next iterator, so the walk goes on without a step of its own; the cache
      // and index drop the cell before its node goes.
      it = cells_.erase(it);
    } else {
      // With formats kept, the cell stays stored and only loses its value and runs.
      it->second.value = std::monostate{};
      it->second.runs.clear();
      ++it;
    }
  }
  cellsChanged(area);
}

std::optional<std::int32_t> Worksheet::valueColumnBefore(CellRef from) const {
  const auto rowStart = cells_.lower_bound(key({from.row, 1}));
  // lower_bound(from) stops at `from` or past it, and the first step back comes before it, so the
  // cell `from` itself is never returned. The walk stops at the row's first stored cell.
  for (auto it = cells_.lower_bound(key(from)); it != rowStart;) {
    --it;
    if (it->second.hasValue()) return refOf(it->first).column;
  }
  return std::nullopt;
}

std::optional<std::int32_t> Worksheet::valueColumnAfter(CellRef from) const {
  const auto rowEnd = cells_.upper_bound(key({from.row, kMaxColumns}));
  // upper_bound(from) starts after `from`, so the result is the nearest column to the right that
  // holds a value, within the same row.
  for (auto it = cells_.upper_bound(key(from)); it != rowEnd; ++it)
    if (it->second.hasValue()) return refOf(it->first).column;
  return std::nullopt;
}

std::optional<Area> Worksheet::storedArea() const {
  if (cells_.empty()) return std::nullopt;
  Area area = Area::of(refOf(cells_.begin()->first));
  // Every stored cell counts, even one with no value and the blank format; the walk is over all
  // cells.
  for (const auto& [k, c] : cells_) area = area.unite(Area::of(refOf(k)));
  return area;
}

// ---- Columns and rows ----

void Worksheet::setDefaultColumnWidth(double points) {
  checkColumnWidth(points);
  // The size trees hold own sizes only, so a new default changes nothing there.
  defaultColumnWidth_ = points;
  layoutChanged();
}

void Worksheet::setDefaultRowHeight(double points) {
  checkRowHeight(points);
  defaultRowHeight_ = points;
  layoutChanged();
}

double Worksheet::effectiveWidth(const ColumnInfo& info) const {
  // A hidden line is 0 whatever size it has, and it keeps that size for when it is shown again.
  if (info.hidden) return 0.0;
  return info.width.value_or(defaultColumnWidth_);
}

double Worksheet::effectiveHeight(const RowInfo& info) const {
  if (info.hidden) return 0.0;
  return info.height.value_or(defaultRowHeight_);
}

void Worksheet::indexColumn(std::int32_t column) {
  auto it = columns_.find(column);
  // A column enters the tree only with a width of its own or when hidden (as 0). Every change to
  // columns_ must be followed by this call, or span sums would read old sizes.
  bool own = it != columns_.end() && (it->second.width || it->second.hidden);
  columnSizes_.set(column, own ? std::optional(effectiveWidth(it->second)) : std::nullopt);
}

void Worksheet::indexRow(std::int32_t row) {
  auto it = rows_.find(row);
  bool own = it != rows_.end() && (it->second.height || it->second.hidden);
  rowSizes_.set(row, own ? std::optional(effectiveHeight(it->second)) : std::nullopt);
}

double Worksheet::columnWidth(std::int32_t column) const {
  auto it = columns_.find(column);
  return it == columns_.end() ? defaultColumnWidth_ : effectiveWidth(it->second);
}

void Worksheet::setColumnWidth(std::int32_t column, double points) {
  checkColumn(column);
  checkColumnWidth(points);
  // operator[] makes an entry for a column that had none.
  columns_[column].width = points;
  indexColumn(column);
  layoutChanged();
}

bool Worksheet::columnHidden(std::int32_t column) const {
  auto it = columns_.find(column);
  return it != columns_.end() && it->second.hidden;
}

void Worksheet::setColumnHidden(std::int32_t column, bool hidden) {
  checkColumn(column);
  // Showing a column again leaves an entry with neither width nor hidden set; indexColumn and
  // listedColumns treat it as having no size of its own.
  columns_[column].hidden = hidden;
  indexColumn(column);
  layoutChanged();
}

double Worksheet::rowHeight(std::int32_t row) const {
  auto it = rows_.find(row);
  return it == rows_.end() ? defaultRowHeight_ : effectiveHeight(it->second);
}

void Worksheet::setRowHeight(std::int32_t row, double points, bool custom) {
  checkRow(row);
  checkRowHeight(points);
  RowInfo& info = rows_[row];
  info.height = points;
  info.custom = custom;
  indexRow(row);
  layoutChanged();
}

bool Worksheet::rowHeightCustom(std::int32_t row) const {
  auto it = rows_.find(row);
  return it != rows_.end() && it->second.custom;
}

void Worksheet::setRowHidden(std::int32_t row, bool hidden) {
  checkRow(row);
  rows_[row].hidden = hidden;
  indexRow(row);
  layoutChanged();
}

void Worksheet::setColumnWidths(std::int32_t first, std::int32_t last, double points) {
  // The width is checked up front so that a bad one raises before any column changes; first > last
  // changes nothing.
  checkColumnWidth(points);
  for (std::int32_t c = first; c <= last; ++c) setColumnWidth(c, points);
}

void Worksheet::setRowHeights(std::int32_t first, std::int32_t last, double points, bool custom) {
  checkRowHeight(points);
  // Setting every row makes the height the new default instead of listing each row, which would
  // grow the row tree to every row of the sheet.
  if (first == 1 && last == kMaxRows) {
    resetRowHeights(first, last);
    defaultRowHeight_ = points;
    layoutChanged();
    return;
  }
  for (std::int32_t r = first; r <= last; ++r) setRowHeight(r, points, custom);
}

void Worksheet::resetRowHeights(std::int32_t first, std::int32_t last) {
  for (auto it = rows_.lower_bound(first); it != rows_.end() && it->first <= last;) {
    // The row is read before erase invalidates the iterator.
    std::int32_t row = it->first;
    it->second.height.reset();
    it->second.custom = false;
    // A hidden row keeps its entry and stays in the tree as 0; any other row is dropped, and
    // indexRow takes it out of the tree.
    if (!it->second.hidden)
      it = rows_.erase(it);
    else
      ++it;
    indexRow(row);
  }
  layoutChanged();
}

std::vector<Worksheet::ColumnSize> Worksheet::listedColumns() const {
  std::vector<ColumnSize> listed;
  for (const auto& [column, info] : columns_)
    if (info.width || info.hidden) listed.push_back({column, info.width, info.hidden});
  return listed;
}

std::vector<Worksheet::RowSize> Worksheet::listedRows() const {
  std::vector<RowSize> listed;
  for (const auto& [row, info] : rows_)
    if (info.height || info.hidden) listed.push_back({row, info.height, info.custom, info.hidden});
  return listed;
}

double Worksheet::columnsWidth(std::int32_t first, std::int32_t last) const {
  return sizeOver(columnSizes_, first, last, defaultColumnWidth_);
}

double Worksheet::rowsHeight(std::int32_t first, std::int32_t last) const {
  return sizeOver(rowSizes_, first, last, defaultRowHeight_);
}

std::optional<double> Worksheet::commonColumnWidth(std::int32_t first, std::int32_t last) const {
  return commonOver(columnSizes_, first, last, defaultColumnWidth_);
}

std::optional<double> Worksheet::commonRowHeight(std::int32_t first, std::int32_t last) const {
  return commonOver(rowSizes_, first, last, defaultRowHeight_);
}

// ---- Merged areas ----

void Worksheet::merge(Area area) {
  checkCell(area.top, area.left, "Merge");
  checkCell(area.bottom, area.right, "Merge");
  // Each pass takes in every merged area the area overlaps without containing it, and growing can
  // reach new ones. Merging A1:B1 beside a merged B1:B3 gives A1:B3; a merged A3:A4 then grows it
  // to A1:B4 on the next pass.
  bool grown = true;
  while (grown) {
    grown = false;
    for (const Area& m : merged_.overlapping(area)) {
      if (!area.contains(m)) {
        area = area.unite(m);
        grown = true;
      }
    }
  }
  merged_.removeOverlapping(area);  // every one it overlaps now lies inside it
  // A single cell is never stored as merged; an area that grew cannot be a single cell, so here
  // nothing but the notification happens.
  if (area.cellCount() == 1) {
    layoutChanged();
    return;
  }
  auto end = cells_.upper_bound(key({area.bottom, area.right}));
  for (auto it = cells_.lower_bound(key(area.topLeft())); it != end; ++it) {
    CellRef ref = refOf(it->first);
    // Only the top-left cell keeps its value; the others lose value and runs but keep their
    // formats.
    if (area.contains(ref) && !(ref == area.topLeft())) {
      it->second.value = std::monostate{};
      it->second.runs.clear();
    }
  }
  merged_.add(area);
  layoutChanged();
}

void Worksheet::unmerge(const Area& area) {
  // Every merged area that overlaps the area, even in part, is undone whole.
  merged_.removeOverlapping(area);
  layoutChanged();
}

// ---- Selection ----

Area Worksheet::usedArea() const {
  std::optional<Area> used;
  auto widen = [&used](const Area& area) {
    if (!used) {
      used = area;
      return;
    }
    used->top = std::min(used->top, area.top);
    used->left = std::min(used->left, area.left);
    used->bottom = std::max(used->bottom, area.bottom);
    used->right = std::max(used->right, area.right);
  };
  for (const auto& [key, cell] : cells_)
    if (cell.hasValue() || !(cell.format == blank_.format)) widen(Area::of(refOf(key)));
  for (const Area& merged : merged_.areas()) widen(merged);
  // An unused sheet gives a default-constructed Area.
  return used.value_or(Area{});
}

std::vector<CellRef> Worksheet::usedCells(const Area& area) const {
  // The stored cells come in row-major order; only formulas kept apart need sorting in.
  std::vector<CellRef> cells;
  forEachStored(area, [&](CellRef ref, const Cell& c) {
    if (c.hasValue() || !(c.format == blank_.format)) cells.push_back(ref);
  });
  // The first `stored` entries are already in row-major order; only the formula positions after
  // them are sorted and then merged in.
  const std::size_t stored = cells.size();
  for (const auto& entry : formulas_) {
    const CellRef ref = refOf(entry.first);
    if (area.contains(ref)) cells.push_back(ref);
  }
  if (cells.size() == stored) return cells;
  const auto rowMajor = [](CellRef a, CellRef b) {
    return std::tie(a.row, a.column) < std::tie(b.row, b.column);
  };
  std::sort(cells.begin() + static_cast<std::ptrdiff_t>(stored), cells.end(), rowMajor);
  std::inplace_merge(cells.begin(), cells.begin() + static_cast<std::ptrdiff_t>(stored),
                     cells.end(), rowMajor);
  // unique drops a position that was both a used stored cell and a formula.
  cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
  return cells;
}

void Worksheet::select(std::vector<Area> areas, std::optional<CellRef> activeCell) {
  // Every area is checked before the selection changes, so a bad one leaves the old selection.
  if (areas.empty()) throw AutomationError("Select: nothing to select");
  for (const Area& a : areas) {
    checkCell(a.top, a.left, "Select");
    checkCell(a.bottom, a.right, "Select");
  }
  // Without an active cell, the top-left cell of the first area becomes active.
  selection_.activeCell = activeCell.value_or(areas.front().topLeft());
  selection_.areas = std::move(areas);
  if (observer_) observer_->selectionChanged(*this);
}

void Worksheet::noteFormula(CellRef ref, CellValue result) {
  // The result is kept, and hasFormula counts the cell only while it still holds this value, so a
  // change of value by a write that leaves formulas_ alone also ends the formula.
  formulas_[key(ref)] = std::move(result);
}

bool Worksheet::hasFormula(CellRef ref) const {
  if (formulas_.empty()) return false;
  auto it = formulas_.find(key(ref));
  return it != formulas_.end() && it->second == cellOrBlank(ref).value;
}

std::uint64_t Worksheet::formulaCount(const Area& area) const {
  std::uint64_t count = 0;
  if (formulas_.empty()) return count;
  // Whichever is fewer is walked: for 4 positions and 100 formulas, 4 lookups are made; otherwise
  // every formula is tested.
  if (static_cast<std::uint64_t>(area.cellCount()) <= formulas_.size()) {
    for (std::int32_t row = area.top; row <= area.bottom; ++row)
      for (std::int32_t column = area.left; column <= area.right; ++column)
        count += hasFormula({row, column}) ? 1 : 0;
    return count;
  }
  for (const auto& [at, result] : formulas_) {
    const CellRef ref = refOf(at);
    if (area.contains(ref) && result == cellOrBlank(ref).value) ++count;
  }
  return count;
}

void Worksheet::forgetFormulas(const Area& area) {
  if (formulas_.empty()) return;
  // A formula entry goes when its position lies in the area, whatever its result.
  std::erase_if(formulas_, [&](const auto& entry) { return area.contains(refOf(entry.first)); });
}

}  // namespace gw::sheet
