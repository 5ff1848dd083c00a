/*
 * Keeps the user's selection as an anchor (the active cell), a moving far corner and a unit, and
 * writes the last area into the worksheet's own Selection. Every public method calls sync first.
 * It rebuilds that state from the sheet whenever the sheet or its selection differs from what this
 * editor wrote last, so selections made through automation are picked up. selectLast turns anchor
 * and corner into an area, widens it to whole rows, whole columns or merged areas, and records
 * what the sheet then holds.
 */
#include "programs/sheet/core/selection_editor.h"

#include <algorithm>

namespace gw::programs::sheet {

using gw::sheet::Area;
using gw::sheet::CellRef;

namespace {

bool sameSelection(const gw::sheet::Selection& a, const gw::sheet::Selection& b) {
  return a.areas == b.areas && a.activeCell == b.activeCell;
}

Area between(CellRef a, CellRef b) {
  return {std::min(a.row, b.row), std::min(a.column, b.column), std::max(a.row, b.row),
          std::max(a.column, b.column)};
}

}  // namespace

Area withMergedAreas(const gw::sheet::Worksheet& sheet, Area area) {
  // Repeats until a pass adds nothing, because one merged area can widen the area enough to touch
  // another. For example, A1:B1 with merges B1:B3 and A3:A4 becomes A1:B3 on the first pass and
  // A1:B4 on the second.
  for (bool grown = true; grown;) {
    grown = false;
    for (const Area& m : sheet.mergedAreasOverlapping(area)) {
      if (!area.contains(m)) {
        area = area.unite(m);
        grown = true;
      }
    }
  }
  return area;
}

void SelectionEditor::sync(const gw::sheet::Worksheet& sheet) {
  // When the sheet still holds what this editor wrote, anchor, corner and unit are kept, so a drag
  // or a Shift extension continues from where it stood.
  if (sheet_ == &sheet && sameSelection(sheet.selection(), last_)) return;
  sheet_ = &sheet;
  last_ = sheet.selection();
  anchor_ = corner_ = last_.activeCell;
  unit_ = Unit::Cells;
  // If the active cell lies outside the last area, the corner stays on the active cell and the
  // unit stays Cells. For example, active A1 in A1:E9 gives corner E9.
  const Area& lastArea = last_.areas.back();
  if (lastArea.contains(anchor_)) {
    // The far corner is the one across from the active cell.
    corner_ = {anchor_.row == lastArea.top ? lastArea.bottom : lastArea.top,
               anchor_.column == lastArea.left ? lastArea.right : lastArea.left};
    // An area that spans every column is made of whole rows, and one that spans every row is made
    // of whole columns.
    if (lastArea.spansAllColumns())
      unit_ = Unit::Rows;
    else if (lastArea.spansAllRows())
      unit_ = Unit::Columns;
  }
}

CellRef SelectionEditor::corner(const gw::sheet::Worksheet& sheet) {
  sync(sheet);
  return corner_;
}

void SelectionEditor::selectLast(gw::sheet::Worksheet& sheet) {
  // between orders the two corners, so the area is well formed whichever side of the anchor the
  // corner lies.
  Area area = between(anchor_, corner_);
  if (unit_ == Unit::Rows) area = Area::wholeRows(area.top, area.bottom);
  if (unit_ == Unit::Columns) area = Area::wholeColumns(area.left, area.right);
  // Whole rows or columns are not grown by merged areas.
  if (!area.isUnbounded()) area = withMergedAreas(sheet, area);
  std::vector<Area> areas = last_.areas;
  areas.back() = area;
  // The active cell of a merged area is its top-left cell.
  CellRef active = anchor_;
  if (auto m = sheet.mergedAreaAt(active)) active = m->topLeft();
  sheet.select(std::move(areas), active);
  // Reads back what the sheet actually holds, so the next sync sees no change.
  last_ = sheet.selection();
}

void SelectionEditor::press(gw::sheet::Worksheet& sheet, CellRef cell, Unit unit, bool extend,
                            bool add) {
  sync(sheet);
  // A header press fills in the other coordinate: column 1 for a row, or the corner's own column
  // when it extends an existing row selection (and likewise for columns).
  if (unit == Unit::Rows) cell.column = unit_ == Unit::Rows && extend ? corner_.column : 1;
  if (unit == Unit::Columns) cell.row = unit_ == Unit::Columns && extend ? corner_.row : 1;
  if (extend) {
    corner_ = cell;
    unit_ = unit;
  } else {
    // With `add` a new area is appended; otherwise the selection starts over. selectLast then
    // overwrites that last area.
    if (add)
      last_.areas.push_back(Area::of(cell));
    else
      last_.areas = {Area::of(cell)};
    // Keys move on from the active cell: the top-left cell of a merged area.
    if (auto m = sheet.mergedAreaAt(cell); m && unit == Unit::Cells) cell = m->topLeft();
    anchor_ = corner_ = cell;
    unit_ = unit;
  }
  selectLast(sheet);
}

void SelectionEditor::dragTo(gw::sheet::Worksheet& sheet, CellRef cell) {
  sync(sheet);
  // While whole rows or columns are selected, the drag moves only along that axis. The early
  // return skips re-selecting when the corner has not moved.
  if (unit_ == Unit::Rows) cell.column = corner_.column;
  if (unit_ == Unit::Columns) cell.row = corner_.row;
  if (cell == corner_) return;
  corner_ = cell;
  selectLast(sheet);
}

void SelectionEditor::move(gw::sheet::Worksheet& sheet, const GridAxis& columns,
                           const GridAxis& rows, int rowSteps, int columnSteps, bool extend) {
  sync(sheet);
  CellRef from = extend ? corner_ : anchor_;
  // A step leaves the merged area it starts in by the side it goes out of.
  if (auto m = sheet.mergedAreaAt(from)) {
    if (rowSteps > 0) from.row = m->bottom;
    if (rowSteps < 0) from.row = m->top;
    if (columnSteps > 0) from.column = m->right;
    if (columnSteps < 0) from.column = m->left;
  }
  // Each step goes through nextShown one line at a time, so a step count of N moves N shown lines.
  CellRef to = from;
  for (int i = 0; i < std::abs(rowSteps); ++i)
    to.row = rows.nextShown(to.row, rowSteps > 0 ? 1 : -1);
  for (int i = 0; i < std::abs(columnSteps); ++i)
    to.column = columns.nextShown(to.column, columnSteps > 0 ? 1 : -1);
  if (extend) {
    corner_ = to;
  } else {
    // Without Shift the selection collapses to the one cell reached, or to the top-left cell of
    // the merged area it lands in.
    if (auto m = sheet.mergedAreaAt(to)) to = m->topLeft();
    last_.areas = {Area::of(to)};
    anchor_ = corner_ = to;
    unit_ = Unit::Cells;
  }
  selectLast(sheet);
}

void SelectionEditor::selectAll(gw::sheet::Worksheet& sheet) {
  sync(sheet);
  // The active cell is kept. The corner is set to the sheet's last cell, so a later Shift move
  // extends from the far end.
  sheet.select({Area{1, 1, gw::sheet::kMaxRows, gw::sheet::kMaxColumns}},
               sheet.selection().activeCell);
  last_ = sheet.selection();
  anchor_ = last_.activeCell;
  corner_ = {gw::sheet::kMaxRows, gw::sheet::kMaxColumns};
  unit_ = Unit::Cells;
}

}  // namespace gw::programs::sheet
