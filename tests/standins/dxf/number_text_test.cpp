// New number tags are written as printf writes "%.15g" and "%*d": the text of every number a
// drawing was ever saved with must not change with the way it is formatted.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "standins/cad/dxf/group_code.h"
#include "standins/cad/dxf/tag.h"

namespace dxf = gw::cad::dxf;

namespace {

std::string printed(const char* format, double value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, format, value);
  return buf;
}

TEST(NumberText, DoublesReadAsPrintfGeneralWithFifteenDigits) {
  const double cases[] = {0.0,
                          -0.0,
                          1.0,
                          -1.0,
                          0.35,
                          0.7,
                          1e-5,
                          1e-4,
                          123456.0,
                          1e15,
                          1e16,
                          1e100,
                          1e-300,
                          0.1 + 0.2,
                          2.0 / 3,
                          -1234.5678,
                          4.94e-324,
                          1.7976931348623157e308,
                          99999.99999999999,
                          999999999999999.0,
                          9999999999999999.0,
                          0.000123456789012345678};
  for (double v : cases) EXPECT_EQ(dxf::formatDouble(v), printed("%.15g", v)) << v;
  std::mt19937_64 random(18);
  std::uniform_real_distribution<double> coordinate(-1e6, 1e6);
  std::uniform_int_distribution<int> exponent(-40, 40);
  for (int i = 0; i < 20000; ++i) {
    const double v = std::ldexp(coordinate(random), exponent(random));
    ASSERT_EQ(dxf::formatDouble(v), printed("%.15g", v)) << v;
  }
  EXPECT_THROW(dxf::formatDouble(std::numeric_limits<double>::infinity()), std::invalid_argument);
  EXPECT_THROW(dxf::formatDouble(std::nan("")), std::invalid_argument);
}

// Values where a quick way of rounding to 15 digits and printf could part: few-digit decimals
// at every exponent, arbitrary bit patterns, and values whose 16th digit onwards lies right at a
// half (near 0.xxx5 of the 15th digit, where the double's own rounding decides).
TEST(NumberText, AgreesWithPrintfOnDecimalsBitPatternsAndHalfwayValues) {
  std::mt19937_64 random(1815);
  auto check = [](double v) {
    if (std::isfinite(v)) {
      ASSERT_EQ(dxf::formatDouble(v), printed("%.15g", v)) << v;
    }
  };
  std::uniform_int_distribution<int> mantissa(1, 99999);
  std::uniform_int_distribution<int> decimalExponent(-25, 25);
  for (int i = 0; i < 200000; ++i) {
    const double v = mantissa(random) * std::pow(10.0, decimalExponent(random));
    check(v);
    check(-v);
  }
  for (int i = 0; i < 200000; ++i) {
    const std::uint64_t bits = random();
    double v;
    std::memcpy(&v, &bits, sizeof v);
    check(v);
  }
  // 15 digits and a half at magnitudes across the fixed layout, then the doubles around it.
  std::uniform_int_distribution<std::int64_t> fifteen(100000000000000LL, 999999999999999LL);
  std::uniform_int_distribution<int> point(-19, 0);
  for (int i = 0; i < 100000; ++i) {
    const double half =
        (static_cast<double>(fifteen(random)) + 0.5) * std::pow(10.0, point(random));
    double v = half;
    for (int step = 0; step < 3; ++step) v = std::nextafter(v, 0.0);
    for (int step = 0; step < 7; ++step, v = std::nextafter(v, 1e300)) check(v);
  }
}

TEST(NumberText, IntegersAndCodesArePaddedAsPrintfPads) {
  struct Case {
    int code;
    std::int64_t value;
  } cases[] = {{70, 0},   {70, -1}, {62, 256}, {71, 12345},     {90, -2147483648LL},
               {1071, 7}, {290, 1}, {370, -3}, {420, 16777215}, {90, 1234567890123LL}};
  for (const Case& c : cases) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%*lld", dxf::integerWidthOf(c.code),
                  static_cast<long long>(c.value));
    EXPECT_EQ(dxf::formatInteger(c.code, c.value), buf) << c.code << " " << c.value;
    std::snprintf(buf, sizeof buf, "%3d", c.code);
    EXPECT_EQ(dxf::Tag::integer(c.code, c.value).codeLine(), buf);
  }
}

}  // namespace
