// Grid keys: integer images of the texts' box edges, scaled from the capture minima so that
// the table's leftmost and lowest edges land near 100000 whatever the drawing's units.
#pragma once

#include <cstdint>

#include "cad2excel/text_records.h"

namespace gw::cad2excel {

// The smallest magnitude a reference value keeps.
inline constexpr double kSmallestReference = 1e-5;

// The reference value of a capture minimum: the minimum itself, or +1e-5 when its magnitude
// is below 1e-5 (whatever its sign).
double ReferenceValue(double captureMinimum);

// round((coordinate − 0.99 · reference) × 100000 / |0.01 · reference|), ties to even, as a
// 64-bit key. Raises automation::ConversionError when the result is no number or does not fit 64
// bits.
std::int64_t GridKey(double coordinate, double reference);

// Left, Bottom, Right and Top of every text from its box (entry i of `boxes`); mX and mY are
// the reference values. z is not used.
void ComputeGridKeys(TACADTexts& texts, const TACADPoints& boxes, double mX, double mY);

}  // namespace gw::cad2excel
