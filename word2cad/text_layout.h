// The size of the text block that fills the picked rectangle: text height, number of rows and
// bytes per row, from the byte count of the text and the two factors of the Word→ACAD tab.
#pragma once

#include <cstdint>

namespace gw::word2cad {

// Width of one byte of text relative to the text height at width factor 1.
inline constexpr double kByteWidth = 0.72;
// Tolerance on the fractional part of the row count before it is rounded up.
inline constexpr double kRowTolerance = 0.01;

struct TTextLayout {
  double Height = 0.0;       // text height h in drawing units
  std::int32_t Rows = 0;     // R
  std::int32_t Columns = 0;  // C: bytes per row
  bool operator==(const TTextLayout&) const = default;
};

// The rectangle, the text and the factors one layout is made for.
struct TLayoutInput {
  double Width = 0.0;         // W
  double HeightOfArea = 0.0;  // H
  double Bytes = 0.0;         // N
  double FillFactor = 0.0;    // FF: text height over row pitch
  double WidthFactor = 0.0;   // WH: width-to-height factor of the text
};

// First estimate from the area N bytes need: h = √(FF × H × W / (0.72 × WH × N)).
double EstimateTextHeight(const TLayoutInput& in);

// One refinement pass from height h: the row count (its fraction dropped when at most 0.01,
// else rounded up), the bytes per row (colsF + 0.5 rounded, ties to even), and h shrunk so
// that both fit.
TTextLayout RefineLayout(const TLayoutInput& in, double h);

// The estimate followed by exactly two refinement passes.
TTextLayout LayoutText(const TLayoutInput& in);

// Every step raises automation::ConversionError where its arithmetic would fail (empty text, a zero
// factor, a negative root, no rows or no bytes per row, a count beyond 32 bits) instead of
// going on with an infinite or undefined value.

}  // namespace gw::word2cad
