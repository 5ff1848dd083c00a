/*
 * Fits text into a rectangle. EstimateTextHeight finds a first height from the area, RefineLayout
 * turns a height into whole rows and bytes per row and shrinks the height until both fit, and
 * LayoutText refines twice. Every failure raises ConversionError.
 */
#include "word2cad/text_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "automation/conversion_error.h"
#include "platform/variant.h"

namespace gw::word2cad {

namespace {

double checkedQuotient(double numerator, double denominator, const char* what) {
  if (denominator == 0.0) {
    throw automation::ConversionError(std::string("文字排版：除数为零（") + what + "）");
  }
  const double q = numerator / denominator;
  // An infinite or NaN quotient is rejected.
  if (!std::isfinite(q)) {
    throw automation::ConversionError(std::string("文字排版：") + what + "不是有限的数");
  }
  return q;
}

std::int32_t toCount(double value, const char* what) {
  // Written as a negation so that NaN, which fails both comparisons, is also rejected.
  if (!(value >= std::numeric_limits<std::int32_t>::min() &&
        value <= std::numeric_limits<std::int32_t>::max())) {
    throw automation::ConversionError(std::string("文字排版：") + what + "超出范围");
  }
  return static_cast<std::int32_t>(value);
}

}  // namespace

double EstimateTextHeight(const TLayoutInput& in) {
  if (in.Bytes == 0.0) throw automation::ConversionError("文字排版：选定的文字为空");
  // At height h, rows FillFactor·HeightOfArea/h times bytes per row
  // Width/(kByteWidth·WidthFactor·h) equals Bytes, which solves to this quotient for h².
  const double area = checkedQuotient(in.FillFactor * in.HeightOfArea * in.Width,
                                      kByteWidth * in.WidthFactor * in.Bytes, "宽高比例为0");
  if (area < 0.0) {
    throw automation::ConversionError("文字排版：这些系数使开方的数为负数");
  }
  return std::sqrt(area);
}

TTextLayout RefineLayout(const TLayoutInput& in, double h) {
  const double rowsF = checkedQuotient(in.FillFactor * in.HeightOfArea, h, "文字高度为0");
  const double whole = std::trunc(rowsF);
  // A fractional part within kRowTolerance is dropped; otherwise rowsF plus 0.5 goes through
  // roundHalfEven.
  const std::int32_t rows = rowsF - whole <= kRowTolerance
                                ? toCount(whole, "行数")
                                : toCount(roundHalfEven(rowsF + 0.5), "行数");
  const double colsF = checkedQuotient(in.Width, kByteWidth * in.WidthFactor * h, "文字高度为0");
  const std::int32_t columns = toCount(roundHalfEven(colsF + 0.5), "每行字节数");
  if (rows == 0) {
    throw automation::ConversionError("文字排版：矩形太矮，放不下一行文字");
  }
  if (columns == 0) {
    throw automation::ConversionError("文字排版：矩形太窄，放不下一个字符");
  }
  // The smaller ratio wins. With rowsF 3.5 and 4 rows the factor is 0.875, and at 0.875·h exactly
  // 4 rows fit, with columns still at least the count.
  const double shrink = std::min(rowsF / rows, colsF / columns);
  return TTextLayout{h * shrink, rows, columns};
}

TTextLayout LayoutText(const TLayoutInput& in) {
  TTextLayout layout = RefineLayout(in, EstimateTextHeight(in));
  // The second pass recounts rows and bytes per row at the shrunk height.
  return RefineLayout(in, layout.Height);
}

}  // namespace gw::word2cad
