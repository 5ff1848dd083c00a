/*
 * Maps the CAD program's colour numbers to RGB and back. cadIndexColour builds each entry on
 * demand: a table for 1 to 9, a grey ramp for 250 to 255, and for the rest a hue, brightness and
 * saturation worked out from the number and turned into RGB by fromHsv. nearestCadIndexColour
 * searches all 255 numbers with squaredDistance, counting entry 7 as black too.
 */
#include "platform/cad_palette.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace gw {

namespace {

std::uint8_t channel(double fraction) {
  // The small epsilon keeps a product that should be whole, such as 0.6 × 255 = 153, from flooring
  // one lower when the floating-point result lands just below.
  return static_cast<std::uint8_t>(std::floor(fraction * 255.0 + 1e-9));
}

// Hue in degrees, saturation and value in 0..1, as the palette's rows are built.
RgbColour fromHsv(double hue, double saturation, double value) {
  const double sector = hue / 60.0;
  // The % 6 folds a hue of 360 back to sector 0; hues from cadIndexColour stop at 345.
  const int i = static_cast<int>(std::floor(sector)) % 6;
  const double f = sector - std::floor(sector);
  const double p = value * (1.0 - saturation);
  const double q = value * (1.0 - saturation * f);
  const double t = value * (1.0 - saturation * (1.0 - f));
  double r = value, g = t, b = p;
  switch (i) {
    case 0:
      r = value, g = t, b = p;
      break;
    case 1:
      r = q, g = value, b = p;
      break;
    case 2:
      r = p, g = value, b = t;
      break;
    case 3:
      r = p, g = q, b = value;
      break;
    case 4:
      r = t, g = p, b = value;
      break;
    default:
      r = value, g = p, b = q;
      break;
  }
  return {channel(r), channel(g), channel(b)};
}

constexpr std::array<RgbColour, 9> kNamed = {{
    {255, 0, 0},      // 1 red
    {255, 255, 0},    // 2 yellow
    {0, 255, 0},      // 3 green
    {0, 255, 255},    // 4 cyan
    {0, 0, 255},      // 5 blue
    {255, 0, 255},    // 6 magenta
    {255, 255, 255},  // 7 white (the foreground)
    {128, 128, 128},  // 8 dark grey
    {192, 192, 192},  // 9 light grey
}};

// The five brightnesses of a hue's row, brightest first.
constexpr std::array<double, 5> kRowValues = {1.0, 0.8, 0.6, 0.5, 0.3};

int squaredDistance(RgbColour a, RgbColour b) {
  const int red = a.red - b.red;
  const int green = a.green - b.green;
  const int blue = a.blue - b.blue;
  return red * red + green * green + blue * blue;
}

}  // namespace

std::optional<RgbColour> cadIndexColour(int number) {
  if (number < 1 || number > 255) return std::nullopt;
  if (number <= 9) return kNamed[static_cast<std::size_t>(number - 1)];
  if (number >= 250) {
    // 250 gives floor(0.2 × 255) = 51; each step adds 0.16, up to 1.0 and 255 at number 255.
    const std::uint8_t grey = channel(0.2 + 0.16 * (number - 250));
    return RgbColour{grey, grey, grey};
  }
  // Example, 21: hue row 1 (15°), position 1, so brightness 1.0 and half saturation; fromHsv then
  // gives {255, 159, 127}.
  const int hueRow = (number - 10) / 10;
  const int inRow = (number - 10) % 10;
  const double value = kRowValues[static_cast<std::size_t>(inRow / 2)];
  const double saturation = inRow % 2 == 0 ? 1.0 : 0.5;
  return fromHsv(hueRow * 15.0, saturation, value);
}

RgbColour cadTrueColour(std::uint32_t value) {
  return {static_cast<std::uint8_t>((value >> 16) & 0xFF),
          static_cast<std::uint8_t>((value >> 8) & 0xFF), static_cast<std::uint8_t>(value & 0xFF)};
}

int nearestCadIndexColour(RgbColour colour) {
  constexpr RgbColour kBlack{0, 0, 0};
  // best == 0 means no candidate yet, as 0 is no colour number.
  int best = 0;
  int bestDistance = 0;
  for (int number = 1; number <= 255; ++number) {
    int distance = squaredDistance(colour, *cadIndexColour(number));
    if (number == kCadForeground) distance = std::min(distance, squaredDistance(colour, kBlack));
    if (best == 0 || distance < bestDistance) {
      best = number;
      bestDistance = distance;
    }
    if (bestDistance == 0) break;  // ties go to the lower number: nothing later can win
  }
  return best;
}

}  // namespace gw
