/*
 * Turns a count of visited cells into a truncated percentage of the selection: for example, 50
 * cells of 3 × 40 gives 41.
 */
#include "excel2cad/progress.h"

namespace gw::excel2cad {

int ProgressPercent(std::int64_t done, const TExcelRangeInfo& info) {
  double cells = static_cast<double>(info.RowCount) * static_cast<double>(info.ColumnCount);
  return static_cast<int>(static_cast<double>(done) * 100.0 / cells);
}

}  // namespace gw::excel2cad
