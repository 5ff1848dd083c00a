#include "word2cad/text_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "platform/variant.h"

namespace gw::word2cad {

namespace {

double checkedQuotient(double numerator, double denominator, const char* what) {
  if (denominator == 0.0) {
    throw std::domain_error(std::string("Text layout: division by zero (") + what + ")");
  }
  const double q = numerator / denominator;
  if (!std::isfinite(q)) {
    throw std::domain_error(std::string("Text layout: ") + what + " is no finite number");
  }
  return q;
}

std::int32_t toCount(double value, const char* what) {
  if (!(value >= std::numeric_limits<std::int32_t>::min() &&
        value <= std::numeric_limits<std::int32_t>::max())) {
    throw std::domain_error(std::string("Text layout: the ") + what + " does not fit");
  }
  return static_cast<std::int32_t>(value);
}

}  // namespace

double EstimateTextHeight(const TLayoutInput& in) {
  if (in.Bytes == 0.0) throw std::domain_error("Text layout: the selected text is empty");
  const double area =
      checkedQuotient(in.FillFactor * in.HeightOfArea * in.Width,
                      kByteWidth * in.WidthFactor * in.Bytes, "the width-to-height factor is 0");
  if (area < 0.0) {
    throw std::domain_error("Text layout: the factors give the root of a negative number");
  }
  return std::sqrt(area);
}

TTextLayout RefineLayout(const TLayoutInput& in, double h) {
  const double rowsF = checkedQuotient(in.FillFactor * in.HeightOfArea, h, "the text height is 0");
  const double whole = std::trunc(rowsF);
  const std::int32_t rows = rowsF - whole <= kRowTolerance
                                ? toCount(whole, "row count")
                                : toCount(roundHalfEven(rowsF + 0.5), "row count");
  const double colsF =
      checkedQuotient(in.Width, kByteWidth * in.WidthFactor * h, "the text height is 0");
  const std::int32_t columns = toCount(roundHalfEven(colsF + 0.5), "bytes per row");
  if (rows == 0) {
    throw std::domain_error("Text layout: the rectangle is too low for a single row of text");
  }
  if (columns == 0) {
    throw std::domain_error("Text layout: the rectangle is too narrow for a single character");
  }
  const double shrink = std::min(rowsF / rows, colsF / columns);
  return TTextLayout{h * shrink, rows, columns};
}

TTextLayout LayoutText(const TLayoutInput& in) {
  TTextLayout layout = RefineLayout(in, EstimateTextHeight(in));
  return RefineLayout(in, layout.Height);
}

}  // namespace gw::word2cad
