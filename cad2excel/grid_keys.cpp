/*
 * Turns box coordinates into 64-bit integer keys measured from a per-axis reference value, so that
 * the later ordering and overlap tests compare integers; ComputeGridKeys applies GridKey to all
 * four edges of each box.
 */
#include "cad2excel/grid_keys.h"

#include <cmath>
#include <string>

#include "automation/conversion_error.h"
#include "platform/message_text.h"
#include "platform/variant.h"

namespace gw::cad2excel {

double ReferenceValue(double captureMinimum) {
  return std::fabs(captureMinimum) < kSmallestReference ? kSmallestReference : captureMinimum;
}

std::int64_t GridKey(double coordinate, double reference) {
  // For example, reference 200 and coordinate 200 give (200 − 198) × 100000 / 2 = 100000; the
  // divisor uses the magnitude, so a negative reference still yields a positive step.
  const double scaled = (coordinate - 0.99 * reference) * 100000.0 / std::fabs(0.01 * reference);
  const double rounded = roundHalfEven(scaled);
  // 2^63 is exactly representable; every double below it converts without overflow.
  constexpr double kLimit = 9223372036854775808.0;
  if (!(rounded >= -kLimit && rounded < kLimit)) {
    throw automation::ConversionError("坐标 " + readableNumber(coordinate) +
                                      " 处的文字离表格的参考点 " + readableNumber(reference) +
                                      " 太远，无法排入表格");
  }
  return static_cast<std::int64_t>(rounded);
}

void ComputeGridKeys(TACADTexts& texts, const TACADPoints& boxes, double mX, double mY) {
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const TACADPointItem& box = boxes.at(i);
    TACADTextitem& text = texts[i];
    text.Left = GridKey(box.MinX, mX);
    text.Bottom = GridKey(box.MinY, mY);
    text.Right = GridKey(box.MaxX, mX);
    text.Top = GridKey(box.MaxY, mY);
  }
}

}  // namespace gw::cad2excel
