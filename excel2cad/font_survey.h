// The survey of the largest font size in the selection, which scales every text to it.
#pragma once

#include <cstdint>

#include "automation/window_port.h"
#include "excel2cad/excel_records.h"
#include "excel2cad/table_reads.h"
#include "excel2cad/walk_plan.h"
#include "platform/variant.h"

namespace gw::excel2cad {

inline constexpr const char* kSurveyStatus = "正在分析整个表格文字...";
inline constexpr const char* kSurveyDoneStatus = "分析整个表格文字完成.";

// The largest absolute font size over every cell of the selection, merged or not, row by row:
// the cells of the walk `plan` visits and, when it passes over blank cells, one of those. A font
// size that cannot be read counts as 0. Moves GaugeExcel and pumps after each cell; does not
// look at the cancel flag. A selection whose cells share one font size says so at once.
std::int32_t SurveyLargestFontSize(TTableReads& reads, const TWalkPlan& plan,
                                   automation::WindowPort& port);

// The cell's Font.Size rounded to an integer, or 0 when the font or its size cannot be read.
std::int32_t ReadFontSize(const Variant& range);

}  // namespace gw::excel2cad
