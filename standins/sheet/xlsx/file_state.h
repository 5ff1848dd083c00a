// What a workbook file holds, as last read or written, in the model's terms: a save compares
// the model with it to find what changed, and keeps the file's own style and string entries
// for everything that did not.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "standins/sheet/cell.h"
#include "standins/sheet/worksheet.h"

namespace gw::sheet::xlsx {

struct StoredCell {
  CellValue value;
  std::vector<TextRun> runs;  // as the model keeps them
  std::uint32_t style = 0;    // the cellXfs entry the file gives the cell
  // The entry whose format the model shows: the same, except for a new cell that took the
  // style of its row or column while the model kept the default format.
  std::uint32_t shownStyle = 0;
  bool formula = false;
};

inline std::uint64_t cellKey(CellRef ref) {
  return (std::uint64_t(std::uint32_t(ref.row)) << 16) | std::uint32_t(ref.column);
}
inline CellRef cellOfKey(std::uint64_t key) {
  return {static_cast<std::int32_t>(key >> 16), static_cast<std::int32_t>(key & 0xFFFF)};
}

struct SheetState {
  std::string part;  // the worksheet part; empty for a sheet the file does not hold yet
  std::u16string name;
  std::unordered_map<std::uint64_t, StoredCell> cells;
  std::vector<Worksheet::RowSize> rows;
  std::vector<Worksheet::ColumnSize> columns;
  double defaultRowHeight = kDefaultRowHeightPoints;
  double defaultColumnWidth = kDefaultColumnWidthPoints;
  std::vector<Area> merges;
  std::vector<Area> selectedAreas;
  CellRef activeCell;
};

inline constexpr std::size_t kNoSheet = static_cast<std::size_t>(-1);

struct WorkbookState {
  std::string workbookPart;             // "xl/workbook.xml" as the package names it
  std::vector<SheetState> sheets;       // in the model's order
  std::size_t activeSheet = 0;          // kNoSheet while the file has none
  std::vector<CellFormat> cellFormats;  // by cellXfs entry
};

// What the model's sheet holds apart from its cells, as a file would record it.
void recordSheetLayout(const Worksheet& sheet, SheetState& state);

}  // namespace gw::sheet::xlsx
