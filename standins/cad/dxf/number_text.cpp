#include "standins/cad/dxf/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace gw::cad::dxf {

namespace {

// 10^0 .. 10^22, all exact in a double.
constexpr std::array<double, 23> kPowersOfTen = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                 1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The decimal exponent of `magnitude` (1e-4 <= magnitude < 1e15) as far as the doubles nearest
// the powers of ten tell it; the caller checks the scaled value, since 1e-1 .. 1e-4 are not
// exact.
int decimalExponentOf(double magnitude) {
  static constexpr std::array<double, 19> kBounds = {1e-3, 1e-2, 1e-1, 1e0,  1e1, 1e2, 1e3,
                                                     1e4,  1e5,  1e6,  1e7,  1e8, 1e9, 1e10,
                                                     1e11, 1e12, 1e13, 1e14, 1e15};
  // -4 and one more for every bound at or below the magnitude.
  const auto above = std::upper_bound(kBounds.begin(), kBounds.end(), magnitude);
  return -4 + static_cast<int>(above - kBounds.begin());
}

// "00" .. "99".
constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
    pairs[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// The 8 digits of `value` (below 10^8), leading zeros included, at `at`.
void writeEightDigits(char* at, std::uint32_t value) {
  for (int pair = 3; pair >= 0; --pair) {
    const std::uint32_t rest = value / 100;
    std::memcpy(at + 2 * pair, &kDigitPairs[2 * (value - rest * 100)], 2);
    value = rest;
  }
}

// The 15 digits of `value` (10^14 <= value < 10^15) at `at`: two 8-digit halves in 32 bits,
// cheaper than the general integer conversion, which first counts the digits.
void writeFifteenDigits(char* at, std::uint64_t value) {
  char sixteen[16];
  writeEightDigits(sixteen, static_cast<std::uint32_t>(value / 100000000));
  writeEightDigits(sixteen + 8, static_cast<std::uint32_t>(value % 100000000));
  std::memcpy(at, sixteen + 1, 15);
}

// Digits are moved in blocks of this many, a fixed size the compiler copies without a call; the
// text they come from and go to has room for a block past its end.
constexpr std::size_t kDigitBlock = 16;

// The 15 significant digits of `magnitude` laid out without an exponent, when they can be told
// for certain from one multiplication; nullptr when the slow way has to decide. The product of
// `magnitude` and an exact power of ten is rounded once, by at most half the spacing of doubles
// there (1e14..1e15: spacing 2^-6 .. 2^-3). Its fraction is a multiple of that spacing, so one
// other than exactly one half lies farther from the half than the rounding moved it, and the
// exact product rounds to the same 15 digits.
char* fixedFifteenDigits(char* at, double magnitude) {
  if (!(magnitude >= 1e-4 && magnitude < 1e15)) return nullptr;
  const int exponent = decimalExponentOf(magnitude);
  const double scaled = magnitude * kPowersOfTen[static_cast<std::size_t>(14 - exponent)];
  if (!(scaled > 1e14 && scaled < 1e15 - 1)) return nullptr;
  const auto whole = static_cast<std::uint64_t>(scaled);  // positive: truncation is floor
  const double fraction = scaled - static_cast<double>(whole);
  if (fraction == 0.5) return nullptr;

  char text[15 + kDigitBlock] = {};
  writeFifteenDigits(text, fraction > 0.5 ? whole + 1 : whole);
  std::size_t kept = 15;
  while (kept > 0 && text[kept - 1] == '0') --kept;
  if (exponent >= 0) {
    // At most 15 digits, a point and a block: within the room of the text.
    const auto intDigits = static_cast<std::size_t>(exponent + 1);
    std::memcpy(at, text, kDigitBlock);
    at += intDigits;
    if (kept > intDigits) {
      *at++ = '.';
      std::memcpy(at, text + intDigits, kDigitBlock);
      at += kept - intDigits;
    }
    return at;
  }
  *at++ = '0';
  *at++ = '.';
  const auto zeros = static_cast<std::size_t>(-exponent - 1);
  std::memset(at, '0', zeros);
  at += zeros;
  std::memcpy(at, text, kDigitBlock);
  return at + kept;
}

}  // namespace

char* writeNumberText(char* at, double value) {
  // A whole number of at most 15 digits is written with all of them.
  if (std::fabs(value) < 1e15) {
    const auto whole = static_cast<std::int64_t>(value);
    if (static_cast<double>(whole) == value) {
      if (whole == 0 && std::signbit(value)) *at++ = '-';
      return std::to_chars(at, at + 24, whole).ptr;
    }
  }
  char* digitsAt = at + (std::signbit(value) ? 1 : 0);
  if (char* end = fixedFifteenDigits(digitsAt, std::fabs(value))) {
    if (digitsAt != at) *at = '-';
    return end;
  }
  return std::to_chars(at, at + kNumberTextRoom, value, std::chars_format::general, 15).ptr;
}

}  // namespace gw::cad::dxf
