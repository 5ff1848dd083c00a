#include "standins/sheet/fraction_value.h"

#include <cmath>

namespace gw::sheet {

namespace {

// Values from here on are not shown as fractions: their numerators would not fit.
constexpr double kLargestNumerator = 1e15;
// The most denominator digits a format's placeholders can ask for.
constexpr int kMostDenominatorDigits = 7;

}  // namespace

FractionValue closestFraction(double x, std::int64_t maxDenominator) {
  // Continued fraction convergents p1/q1 (after p0/q0); when the next one's denominator is
  // too large, the best semiconvergent below it competes with the last convergent.
  std::int64_t p0 = 0, q0 = 1, p1 = 1, q1 = 0;
  double rest = x;
  for (int step = 0; step < 64; ++step) {
    const double a = std::floor(rest);
    // Measured in floating point first, so that a huge term cannot overflow.
    if (a * static_cast<double>(q1) + static_cast<double>(q0) >
        static_cast<double>(maxDenominator)) {
      const std::int64_t k = (maxDenominator - q0) / q1;
      const FractionValue semi{0, k * p1 + p0, k * q1 + q0};
      const FractionValue last{0, p1, q1};
      const double semiError = std::fabs(x - static_cast<double>(semi.numerator) /
                                                 static_cast<double>(semi.denominator));
      const double lastError = std::fabs(x - static_cast<double>(p1) / static_cast<double>(q1));
      return semiError < lastError ? semi : last;
    }
    const auto term = static_cast<std::int64_t>(a);
    const std::int64_t p2 = term * p1 + p0;
    const std::int64_t q2 = term * q1 + q0;
    p0 = p1;
    q0 = q1;
    p1 = p2;
    q1 = q2;
    const double fraction = rest - a;
    if (fraction < 1e-12) break;
    rest = 1.0 / fraction;
  }
  return {0, p1, q1};
}

std::optional<FractionValue> fractionOf(double magnitude, bool withWhole, int denominatorDigits,
                                        std::int64_t fixedDenominator) {
  if (!(magnitude >= 0.0)) return std::nullopt;
  if (fixedDenominator == 0 &&
      (denominatorDigits < 1 || denominatorDigits > kMostDenominatorDigits))
    return std::nullopt;
  const double largestDenominator = fixedDenominator != 0 ? static_cast<double>(fixedDenominator)
                                                          : std::pow(10.0, denominatorDigits) - 1.0;
  if (magnitude >= kLargestNumerator ||
      (!withWhole && magnitude * largestDenominator >= kLargestNumerator))
    return std::nullopt;

  const double whole = withWhole ? std::floor(magnitude) : 0.0;
  const double rest = magnitude - whole;
  FractionValue value;
  if (fixedDenominator != 0) {
    value.numerator = std::llround(rest * static_cast<double>(fixedDenominator));
    value.denominator = fixedDenominator;
  } else {
    value = closestFraction(rest, static_cast<std::int64_t>(largestDenominator));
  }
  value.whole = static_cast<std::int64_t>(whole);
  if (withWhole && value.numerator >= value.denominator) {
    value.whole += value.numerator / value.denominator;
    value.numerator %= value.denominator;
  }
  return value;
}

}  // namespace gw::sheet
