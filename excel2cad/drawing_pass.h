// The walk over the selection that captures each cell and draws its borders and text.
#pragma once

#include <string>

#include "automation/run_state.h"
#include "automation/window_port.h"
#include "excel2cad/border_options.h"
#include "excel2cad/border_segment.h"
#include "excel2cad/excel_records.h"
#include "excel2cad/merge_lists.h"
#include "excel2cad/table_layout.h"

namespace gw::excel2cad {

inline constexpr const char* kDrawingStatus = "正在制表...";
inline constexpr const char* kDrawingDoneStatus = "完成制表.";

// What the pass reads and writes besides the selection and the layout.
struct TDrawingContext {
  const Variant& ExcelApplication;
  TCadTarget Cad;
  std::string CadVersion;
  const std::uint8_t& CancelFlag;
  run::WindowPort& Port;
  TBorderOptions Options;
  TMergeLists& Lists;
};

// Draws one captured cell at `row`, `column`: its top, left and diagonal borders and its text
// unless its merged area has had them; the bottom border in the last row and the right border
// in the last column, each once per merged area. An area of zero width or height (a hidden
// row or column) draws no text and none of its sides that have no length.
void DrawCapturedCell(TDrawingContext& context, const TExcelRangeInfo& info,
                      const TTableLayout& layout, const TExcelCellItem& cell, std::int32_t row,
                      std::int32_t column);

// Walks the selection row by row. Before each cell the cancel flag is looked at; a set flag
// ends the pass (false) and leaves what was drawn. Cells that a merged area of the same row
// covers are passed over (not read) except in the last column. The gauge moves after every
// cell. True when the whole table was drawn.
bool DrawTablePass(TDrawingContext& context, const TExcelRangeInfo& info,
                   const TTableLayout& layout);

}  // namespace gw::excel2cad
