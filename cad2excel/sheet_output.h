// Writing the rebuilt table into the active worksheet: one cell per text with its format runs
// and row height, then the alignment and best fit of the whole table range.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "automation/run_state.h"
#include "automation/window_port.h"
#include "cad2excel/format_runs.h"
#include "cad2excel/grid_reconstruction.h"
#include "cad2excel/sheet_rows.h"
#include "cad2excel/text_records.h"

namespace gw::cad2excel {

// The status texts while the table is written and when it is, and the gauge once `i` + 1 of
// `n` texts are written (whole percent, halves to even; 100 for a single text).
inline constexpr const char* kOutputStatus = "正在向Excel输出表格...";
inline constexpr const char* kFinishedStatus = "完成制表.";
int OutputProgress(std::size_t i, std::size_t n);

// Alignment values sent for the entries of the drop-down lists ComboBoxH (left, centre,
// right) and ComboBoxV (top, centre, bottom). An index outside the lists gives the lists'
// design entry (left, centre).
std::int32_t HorizontalAlignmentValue(int itemIndex);
std::int32_t VerticalAlignmentValue(int itemIndex);

// The sheet cell of a text: the table's highest row lands on the start row.
struct SheetCell {
  std::int32_t Row = 0;
  std::int32_t Column = 0;
  bool operator==(const SheetCell&) const = default;
};
// Raises automation::ConversionError when the cell lies beyond the 32-bit row or column numbers.
SheetCell CellOf(const TACADTextitem& text, std::int32_t startRow, std::int32_t startColumn,
                 std::int32_t rowCount);

// "B3:E7": the table range from the start cell over `size` columns and rows.
std::string TableRangeAddress(std::int32_t startColumn, std::int32_t startRow, TableSize size);

// The cell text of a captured text: `runs` is cleared and takes the runs of the text's format
// codes (as many as it holds), then the run markers of the three kinds extracted in turn.
std::u16string CellText(const TACADTextitem& captured, FormatRunTable& runs);

// Aligns the table range of `sheet` by the two drop-down lists, fits its columns and rows
// where CBAutoCols and CBAutoRows are ticked, and selects Cells(1, 1).
void FormatTableRange(const Variant& sheet, const automation::WindowPort& port,
                      const std::string& range, std::int32_t horizontal, std::int32_t vertical);

enum class OutputEnd { Finished, Cancelled };

// Where and how the table goes: the start cell of EditRs and EditCs, and the table range's
// alignment by the two drop-down lists; read in that order.
struct SheetOutputOptions {
  std::int32_t StartRow = 1;
  std::int32_t StartColumn = 1;
  std::int32_t Horizontal = 0;
  std::int32_t Vertical = 0;
};
SheetOutputOptions ReadSheetOutputOptions(const automation::WindowPort& port);

// Writes `rows` of `texts` into `sheet` in order (WriteSheetRow): the cancel flag is looked at
// before each row, `afterRow` (when given) runs after it, then the gauge moves and the window
// pumps. Cancelled when the flag stopped it; the rows written stay.
OutputEnd WriteSheetRows(const automation::RunState& state, automation::WindowPort& port,
                         const Variant& sheet, const TACADTexts& texts,
                         const std::vector<SheetRowTexts>& rows,
                         const std::function<void(const SheetRowTexts&)>& afterRow = {});

// Writes the texts into the application's active sheet from the start cell of EditRs and
// EditCs, a sheet row at a time in the (Bottom) order of the rows' first texts (see
// WriteSheetRow), each row followed by its RowHeight: RowGap × 15 points of the row's last
// text, and top alignment of the whole row when one of its texts has a gap above 1. Polls the
// cancel flag before each row: a cancelled output leaves the rows written and the range
// unformatted. Then aligns the table range, fits columns and rows when asked and selects
// Cells(1, 1).
OutputEnd WriteTable(const automation::RunState& state, automation::WindowPort& port,
                     const TACADTexts& texts, TableSize size);

}  // namespace gw::cad2excel
