// The user's selection made with the mouse and the keyboard, written straight into the sheet's
// Selection (what automation reads as Application.Selection): a click selects a cell, a drag
// or Shift extends from the active cell, Ctrl adds an area, headers select whole rows or
// columns, arrow keys move the active cell or, with Shift, the far corner. A selection always
// holds the whole of every merged area it touches, as in the spreadsheet program.
#pragma once

#include "programs/sheet/core/grid_axis.h"
#include "standins/sheet/worksheet.h"

namespace gw::programs::sheet {

// Grows an area until it holds every merged area it shares a cell with.
gw::sheet::Area withMergedAreas(const gw::sheet::Worksheet& sheet, gw::sheet::Area area);

class SelectionEditor {
 public:
  enum class Unit { Cells, Rows, Columns };

  // Selects `cell` (a whole row or column for those units); `extend` stretches the last area
  // from the active cell to it instead, `add` starts another area.
  void press(gw::sheet::Worksheet& sheet, gw::sheet::CellRef cell, Unit unit, bool extend,
             bool add);
  // The mouse moved to `cell` with its button down.
  void dragTo(gw::sheet::Worksheet& sheet, gw::sheet::CellRef cell);
  // Arrow keys: moves the active cell one shown cell (past the merged area it stands in), or
  // the far corner with `extend`. Steps of more than one move that many shown lines.
  void move(gw::sheet::Worksheet& sheet, const GridAxis& columns, const GridAxis& rows,
            int rowSteps, int columnSteps, bool extend);
  void selectAll(gw::sheet::Worksheet& sheet);

  // The corner of the last area that moves when the selection is extended.
  gw::sheet::CellRef corner(const gw::sheet::Worksheet& sheet);

 private:
  // Picks up a selection made elsewhere (through automation, or on another sheet).
  void sync(const gw::sheet::Worksheet& sheet);
  void selectLast(gw::sheet::Worksheet& sheet);

  const gw::sheet::Worksheet* sheet_ = nullptr;
  gw::sheet::Selection last_;  // what this editor selected last
  gw::sheet::CellRef anchor_, corner_;
  Unit unit_ = Unit::Cells;
};

}  // namespace gw::programs::sheet
