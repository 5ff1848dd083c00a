/*
 * Finds the largest font size in the selection so every text can be scaled to it. When the cells
 * share one Font.Size, one read answers at once. Otherwise each planned cell's size is read, plus
 * one passed-over blank cell. Unreadable sizes count as 0 and negative ones by their magnitude.
 */
#include "excel2cad/font_survey.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "automation/a1_address.h"
#include "automation/control_names.h"
#include "excel2cad/progress.h"
#include "platform/automation.h"

namespace gw::excel2cad {

// Any automation failure along the Font.Size chain gives 0, which can never exceed another size in
// the max.
std::int32_t ReadFontSize(const Variant& range) {
  try {
    return range.get("Font").get("Size").toInt32();
  } catch (const AutomationError&) {
    return 0;
  }
}

namespace {

// The magnitude of INT32_MIN does not fit; such a size is no font size anyway.
std::int32_t magnitude(std::int32_t size) {
  return size == INT32_MIN ? 0 : std::abs(size);
}

std::int32_t cellFontSize(TTableReads& reads, std::int32_t row, std::int32_t column) {
  return magnitude(ReadFontSize(reads.range(automation::CellAddress(column, row))));
}

}  // namespace

std::int32_t SurveyLargestFontSize(TTableReads& reads, const TWalkPlan& plan,
                                   automation::WindowPort& port) {
  port.setStatusText(kSurveyStatus);
  port.pumpMessages();
  // A shared value means every cell has that size, so the gauge jumps to 100 without any per-cell
  // reads.
  if (const std::optional<Variant> shared = reads.shared("Font.Size")) {
    port.setGauge(automation::controls::GaugeExcel, 100);
    port.pumpMessages();
    port.setStatusText(kSurveyDoneStatus);
    port.pumpMessages();
    return magnitude(shared->toInt32());
  }
  std::int32_t largest = 0;
  std::int64_t count = 0;
  const double cells = static_cast<double>(plan.cellCount());
  for (std::size_t k = 0; k < plan.rowCount(); ++k) {
    for (const std::int32_t column : plan.columns(k)) {
      largest = std::max(largest, cellFontSize(reads, plan.row(k), column));
      ++count;
      port.setGauge(automation::controls::GaugeExcel,
                    static_cast<int>(static_cast<double>(count) * 100.0 / cells));
      port.pumpMessages();
    }
  }
  // The cells passed over are blank, each in the sheet's own font: one of them tells its size.
  if (const std::optional<TCellPosition> blank = FirstPassedOver(plan, reads.info()))
    largest = std::max(largest, cellFontSize(reads, blank->Row, blank->Column));
  port.setStatusText(kSurveyDoneStatus);
  port.pumpMessages();
  return largest;
}

}  // namespace gw::excel2cad
