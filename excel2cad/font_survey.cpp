#include "excel2cad/font_survey.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "automation/a1_address.h"
#include "automation/control_names.h"
#include "excel2cad/progress.h"
#include "platform/automation.h"

namespace gw::excel2cad {

std::int32_t ReadFontSize(const Variant& range) {
  try {
    return range.get("Font").get("Size").toInt32();
  } catch (const AutomationError&) {
    return 0;
  }
}

namespace {

std::int32_t cellFontSize(const Variant& excelApplication, std::int32_t row, std::int32_t column) {
  Variant range =
      excelApplication.get("ActiveSheet").get("Range", {Arg(automation::CellAddress(column, row))});
  const std::int32_t size = ReadFontSize(range);
  // The magnitude of INT32_MIN does not fit; such a size is no font size anyway.
  return size == INT32_MIN ? 0 : std::abs(size);
}

}  // namespace

std::int32_t SurveyLargestFontSize(const Variant& excelApplication, const TExcelRangeInfo& info,
                                   const TWalkPlan& plan, automation::WindowPort& port) {
  port.setStatusText(kSurveyStatus);
  port.pumpMessages();
  std::int32_t largest = 0;
  std::int64_t count = 0;
  const double cells = static_cast<double>(plan.cellCount());
  for (std::size_t k = 0; k < plan.rowCount(); ++k) {
    for (const std::int32_t column : plan.columns(k)) {
      largest = std::max(largest, cellFontSize(excelApplication, plan.row(k), column));
      ++count;
      port.setGauge(automation::controls::GaugeExcel,
                    static_cast<int>(static_cast<double>(count) * 100.0 / cells));
      port.pumpMessages();
    }
  }
  // The cells passed over are blank, each in the sheet's own font: one of them tells its size.
  if (const std::optional<TCellPosition> blank = FirstPassedOver(plan, info))
    largest = std::max(largest, cellFontSize(excelApplication, blank->Row, blank->Column));
  port.setStatusText(kSurveyDoneStatus);
  port.pumpMessages();
  return largest;
}

}  // namespace gw::excel2cad
