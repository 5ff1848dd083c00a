// Reading one cell of the selection, right before the drawing pass draws it.
#pragma once

#include <cstdint>
#include <string_view>

#include "excel2cad/border_grid.h"
#include "excel2cad/excel_records.h"
#include "excel2cad/table_reads.h"
#include "platform/variant.h"

namespace gw::excel2cad {

// Alignments the table drawing does not place by (general, fill, centre across selection,
// distributed, justify) become left horizontally and centre vertically.
std::int32_t NormaliseHorizontalAlignment(std::int32_t alignment);
std::int32_t NormaliseVerticalAlignment(std::int32_t alignment);

// Where the General alignment shows a cell's value: numbers, dates, times and percentages on
// the right, truth values and error values (told by the `shown` text) in the middle, texts on
// the left.
std::int32_t GeneralAlignmentOf(const Variant& value, std::u16string_view shown);

// Captures the cell at `row`, `column` of the active sheet: its merge area and that area's
// geometry relative to the selection, alignment (General by the kind of the value), font size,
// text (encoded runs or the displayed text, trimmed, as MTEXT contents), whether the text
// wraps, whether an empty cell is a formula without a stored result, and the cell's own six
// borders. The options are the run's snapshot of
// CBXBorderThick and CBXBorderColor. A merged area that reaches out of the selection is
// captured as its part inside the selection (MergeAddress, span, size and offsets), with the
// text, alignment and font of the area's first cell. What `reads` knows of the whole selection
// (and `borders` of its lines) stands for the cell's own reads.
TExcelCellItem CaptureCell(TTableReads& reads, TBorderGrid& borders, std::int32_t row,
                           std::int32_t column);

// The same for one cell on its own, every property read from the cell.
TExcelCellItem CaptureCell(const Variant& excelApplication, std::int32_t row, std::int32_t column,
                           const TExcelRangeInfo& info, bool thicknessOption, bool colourOption);

}  // namespace gw::excel2cad
