// The walk over the selection that captures each cell and draws its borders and text.
#pragma once

#include <string>
#include <vector>

#include "automation/run_state.h"
#include "automation/window_port.h"
#include "excel2cad/border_options.h"
#include "excel2cad/border_segment.h"
#include "excel2cad/excel_records.h"
#include "excel2cad/merge_lists.h"
#include "excel2cad/table_drawing_record.h"
#include "excel2cad/table_layout.h"
#include "excel2cad/table_reads.h"
#include "excel2cad/walk_plan.h"

namespace gw::excel2cad {

inline constexpr const char* kDrawingStatus = "正在制表...";
inline constexpr const char* kDrawingDoneStatus = "完成制表.";
// Begins what the closing status adds when the pass drew formulas without a stored result as
// empty cells.
inline constexpr const char* kUncomputedFormulasStatus = "没有计算结果的公式单元格画成了空白: ";

// What the pass reads and writes besides the selection and the layout.
struct TDrawingContext {
  const Variant& ExcelApplication;
  TCadTarget Cad;
  std::string CadVersion;
  const std::uint8_t& CancelFlag;
  automation::WindowPort& Port;
  TBorderOptions Options;
  TMergeLists& Lists;
  // Cells (A1) whose formulas have no stored result, drawn empty, in the order met.
  std::vector<std::string> UncomputedFormulaCells;
};

// What a cell's drawing needs of its place in the table: the lines of the shown neighbours it
// shares its top and left edges with (none at the table's edge), and whether it is in the last
// shown row or column, where it draws its bottom or right line.
struct TCellNeighbours {
  TCellBorder Above;
  TCellBorder Left;
  bool LastRow = false;
  bool LastColumn = false;
  std::string Address;  // the cell's address, named when it is a formula without a result
};

// Records what one captured cell draws: its top and left lines (each the heavier of its own and the
// neighbour's it shares the edge with), its diagonals and its text unless its merged area has
// had them; the bottom line in the last shown row and the right line in the last shown column,
// each once per merged area. An area of zero width or height (a hidden row or column) draws
// nothing.
void DrawCapturedCell(TDrawingContext& context, TTableDrawingRecord& record,
                      const TTableLayout& layout, const TExcelCellItem& cell,
                      const TCellNeighbours& neighbours);

// Walks the selection row by row, over the rows and columns of `plan` (PlanWalk: the cells
// passed over would draw nothing), capturing each cell through `reads` and recording what it
// draws, then draws the record (DrawRecordedTable). Before each cell is read, and again before
// each cell's part is drawn, the cancel flag is looked at; a set flag ends the pass (false)
// and leaves drawn what the cells before it draw. Cells that a merged area of the same row
// covers are passed over (not read) except in the last column and the last shown one. The
// gauge moves after every cell read. True when the whole table was drawn; formulas without a
// stored result are then named in the closing status, after kDrawingDoneStatus.
bool DrawTablePass(TDrawingContext& context, TTableReads& reads, const TExcelRangeInfo& info,
                   const TTableLayout& layout, const TWalkPlan& plan);

}  // namespace gw::excel2cad
