#include "excel2cad/font_survey.h"

#include <cstdlib>

#include "automation/a1_address.h"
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

std::int32_t SurveyLargestFontSize(const Variant& excelApplication, const TExcelRangeInfo& info,
                                   run::WindowPort& port) {
  port.setStatusText(kSurveyStatus);
  port.pumpMessages();
  std::int32_t largest = 0;
  std::int64_t count = 0;
  for (std::int32_t row = info.FirstRow; row <= info.LastRow(); ++row) {
    for (std::int32_t column = info.FirstColumn; column <= info.LastColumn(); ++column) {
      Variant range =
          excelApplication.get("ActiveSheet").get("Range", {Arg(CellAddress(column, row))});
      std::int32_t size = ReadFontSize(range);
      // The magnitude of INT32_MIN does not fit; such a size is no font size anyway.
      if (size == INT32_MIN) size = 0;
      size = std::abs(size);
      if (size > largest) largest = size;
      ++count;
      port.setGauge("GaugeExcel", ProgressPercent(count, info));
      port.pumpMessages();
    }
  }
  port.setStatusText(kSurveyDoneStatus);
  port.pumpMessages();
  return largest;
}

}  // namespace gw::excel2cad
