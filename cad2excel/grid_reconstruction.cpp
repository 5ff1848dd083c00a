/*
 * Assigns table columns and rows to the captured texts from their integer grid keys.
 * ReconstructGrid computes the keys from the boxes, sorts by left edge for AssignColumns, then
 * sorts by bottom edge for AssignRows, which measures the gap before each new row through RowGap.
 * Status text and gauge are updated on the window between the steps.
 */
#include "cad2excel/grid_reconstruction.h"

#include <cmath>

#include "automation/control_names.h"
#include "automation/conversion_error.h"
#include "cad2excel/grid_keys.h"
#include "cad2excel/text_sort.h"
#include "platform/variant.h"

namespace gw::cad2excel {

namespace {

constexpr const char* kGauge = automation::controls::GaugeCAD;
constexpr const char* kSortingStatus = "正在给文本排序...";
constexpr const char* kAnalysingStatus = "正在分析单元格...";

}  // namespace

double RowGap(std::int64_t bottomKey, std::int64_t predecessorTopKey, double referenceHeight,
              double mY) {
  if (referenceHeight == 0.0) {
    throw automation::ConversionError("表格最下面的文字高度为0，无法测量行距");
  }
  std::int64_t difference = 0;
  if (__builtin_sub_overflow(bottomKey, predecessorTopKey, &difference)) {
    throw automation::ConversionError("表格两行之间的距离太大，无法测量");
  }
  // GridKey gives 1e7/|mY| keys per drawing unit, so one reference height spans 1e7 × height /
  // |mY| keys; mY 100 and height 2.5 give 250000.
  const double keysPerHeight = 1e7 * referenceHeight / std::fabs(mY);
  const double gap = static_cast<double>(difference) / keysPerHeight;
  if (!std::isfinite(gap)) {
    throw automation::ConversionError("表格两行之间的距离无法以文字高度计量");
  }
  const double rounded = roundHalfEven(gap);
  // A gap under one height, including an overlap, counts as 1.
  return rounded < 1.0 ? 1.0 : rounded;
}

std::int32_t AssignColumns(TACADTexts& texts, const std::function<void(int)>& progress) {
  if (texts.empty()) return 0;
  const double n = static_cast<double>(texts.size());
  texts[0].Col = 1;
  for (std::size_t i = 1; i < texts.size(); ++i) {
    const TACADTextitem& previous = texts[i - 1];
    // Only the immediate predecessor is compared, and equal keys start a new column.
    texts[i].Col = previous.Right > texts[i].Left ? previous.Col : previous.Col + 1;
    if (progress) progress(static_cast<int>(roundHalfEven(static_cast<double>(i) * 100.0 / n)));
  }
  return texts.back().Col;
}

std::int32_t AssignRows(TACADTexts& texts, double mY) {
  if (texts.empty()) return 0;
  // After sorting by Bottom, texts[0] is the lowest text, and its height is the unit for every row
  // gap.
  const double referenceHeight = texts[0].Height;
  texts[0].Row = 1;
  texts[0].RowGap = 1.0;
  for (std::size_t i = 1; i < texts.size(); ++i) {
    const TACADTextitem& previous = texts[i - 1];
    TACADTextitem& text = texts[i];
    if (previous.Top > text.Bottom) {
      text.Row = previous.Row;
      text.RowGap = 1.0;
    } else {
      text.Row = previous.Row + 1;
      text.RowGap = RowGap(text.Bottom, previous.Top, referenceHeight, mY);
    }
  }
  return texts.back().Row;
}

TableSize ReconstructGrid(TextCapture& capture, automation::WindowPort& port) {
  const double mX = ReferenceValue(capture.minX);
  const double mY = ReferenceValue(capture.minY);
  port.setStatusText(kSortingStatus);
  port.pumpMessages();
  ComputeGridKeys(capture.texts, capture.points, mX, mY);
  // The boxes are not needed once the keys exist, so their memory is released here.
  capture.points.clear();
  capture.points.shrink_to_fit();
  SortTextsByLeft(capture.texts);

  port.setStatusText(kAnalysingStatus);
  port.pumpMessages();
  port.setGauge(kGauge, 0);
  TableSize size;
  size.Columns =
      AssignColumns(capture.texts, [&port](int percent) { port.setGauge(kGauge, percent); });
  port.setGauge(kGauge, 100);

  SortTextsByBottom(capture.texts);
  size.Rows = AssignRows(capture.texts, mY);
  return size;
}

}  // namespace gw::cad2excel
