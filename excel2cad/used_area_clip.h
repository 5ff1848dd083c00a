// A selection of whole rows or whole columns reaches over a million cells, nearly all of them
// empty, which the drawing pass would capture and draw one by one for hours. Such a selection
// is drawn as its intersection with the sheet's used range, and the user is told so. Every
// other selection is drawn in full.
#pragma once

#include <optional>

#include "automation/window_port.h"
#include "excel2cad/excel_records.h"
#include "platform/variant.h"

namespace gw::excel2cad {

// The status texts: the area drawn follows the first ("... 已使用的区域 B2:D7.").
inline constexpr const char* kUsedAreaStatus = "所选区域含整行或整列, 只绘制其中已使用的区域 ";
inline constexpr const char* kNothingUsedStatus = "所选整行或整列中没有已使用的单元格, 未制表.";

// The smallest sheet of any version of the spreadsheet: a selection with fewer rows (columns)
// cannot span a sheet's whole height (width), so the sheet is not asked.
inline constexpr std::int32_t kFewestSheetRows = 65536;
inline constexpr std::int32_t kFewestSheetColumns = 256;

// When the selection spans the active sheet's whole height or width (its `Rows.Count` or
// `Columns.Count`), asks the sheet for its `UsedRange` and returns the metrics of the
// intersection, measured by `Range(address).Width` and `.Height`, after showing
// kUsedAreaStatus; returns nothing, after showing kNothingUsedStatus, when the intersection is
// empty. Any other selection comes back unchanged, with no call made.
std::optional<TExcelRangeInfo> ClipWholeRowsAndColumns(const Variant& excelApplication,
                                                       const TExcelRangeInfo& info,
                                                       automation::WindowPort& port);

}  // namespace gw::excel2cad
