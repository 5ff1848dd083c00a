// The rows and columns the drawing pass visits. A selection of ordinary size is visited cell by
// cell. One of more than a million cells, nearly all of them blank (a whole sheet with a value in
// its first and its last cell), is visited only in the rows and columns that hold something and
// their neighbours: a blank cell with no line on any of its edges and no merged area draws
// nothing, and walking billions of them took hours.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "excel2cad/excel_records.h"
#include "platform/variant.h"

namespace gw::excel2cad {

// A selection of more cells than this asks the sheet which of its rows and columns are used.
inline constexpr std::int64_t kLargeSelectionCells = std::int64_t{1} << 16;

// One row or column to visit, and whether the lines passed over right before it (none in a
// dense walk) include one that shows: the walk would have met blank shown cells there, which
// end the lines shared across them.
struct TWalkLine {
  std::int32_t Line = 0;
  bool AfterShownGap = false;
  bool operator==(const TWalkLine&) const = default;
};

struct TWalkPlan {
  std::vector<TWalkLine> Rows;     // ascending
  std::vector<TWalkLine> Columns;  // ascending
};

struct TCellPosition {
  std::int32_t Row = 0;
  std::int32_t Column = 0;
};

// A cell the plan passes over (in a row or a column not visited), if any.
std::optional<TCellPosition> FirstPassedOver(const TWalkPlan& plan, const TExcelRangeInfo& info);

// Every row and column of the selection.
TWalkPlan DenseWalk(const TExcelRangeInfo& info);

// For a selection of more than kLargeSelectionCells: the rows (columns) the sheet's `UsedRows`
// (`UsedColumns`) names over the selection grown by one line on each side, each with the line
// before and after it, as far as they lie in the selection; a gap's showing is read as
// `Range(gap).Height` (`.Width`) above 0. A sheet that does not answer those members, and any
// smaller selection, is walked densely.
TWalkPlan PlanWalk(const Variant& excelApplication, const TExcelRangeInfo& info);

}  // namespace gw::excel2cad
