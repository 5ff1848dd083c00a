// The gauge's percentage while the selection's cells are visited one by one.
#pragma once

#include <cstdint>

#include "excel2cad/excel_records.h"

namespace gw::excel2cad {

// Whole percent of `done` cells out of rows × columns, truncated. The product is taken in
// floating point so that a selection of whole columns cannot overflow it.
int ProgressPercent(std::int64_t done, const TExcelRangeInfo& info);

}  // namespace gw::excel2cad
