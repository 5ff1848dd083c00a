/*
 * Copies everything of a model sheet except its cells into its SheetState: its name, row and
 * column sizes with their defaults, merges and selection.
 */
#include "standins/sheet/xlsx/file_state.h"

namespace gw::sheet::xlsx {

void recordSheetLayout(const Worksheet& sheet, SheetState& state) {
  state.name = sheet.name();
  state.rows = sheet.listedRows();
  state.columns = sheet.listedColumns();
  state.defaultRowHeight = sheet.defaultRowHeight();
  state.defaultColumnWidth = sheet.defaultColumnWidth();
  state.merges = sheet.mergedAreas();
  state.selectedAreas = sheet.selection().areas;
  state.activeCell = sheet.selection().activeCell;
}

}  // namespace gw::sheet::xlsx
