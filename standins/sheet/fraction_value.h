// A number as a fraction format shows it: a whole part and a fraction whose denominator has at
// most so many digits (the closest such fraction) or is fixed by the format.
#pragma once

#include <cstdint>
#include <optional>

namespace gw::sheet {

struct FractionValue {
  std::int64_t whole = 0;  // 0 when the format has no whole part
  std::int64_t numerator = 0;
  std::int64_t denominator = 1;
  bool operator==(const FractionValue&) const = default;
};

// The fraction p/q closest to x (x >= 0) with 1 <= q <= maxDenominator; of two as close, the
// one with the smaller denominator.
FractionValue closestFraction(double x, std::int64_t maxDenominator);

// `magnitude` (>= 0) with a whole part when `withWhole`, else as one fraction (which may be
// improper), its denominator of at most `denominatorDigits` digits or `fixedDenominator`
// when that is not 0 (then the numerator is rounded, halves away from zero). A fraction that
// rounds to one is carried into the whole part. Nothing when the value is too large to show
// as a fraction.
std::optional<FractionValue> fractionOf(double magnitude, bool withWhole, int denominatorDigits,
                                        std::int64_t fixedDenominator);

}  // namespace gw::sheet
