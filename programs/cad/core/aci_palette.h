// The standard 256-colour index palette of CAD drawings: colour numbers 1 to 255 as red,
// green and blue. 1 to 9 are named colours (7 is white on the dark background, where it
// stands for "the foreground"); 10 to 249 run through 24 hues in 15° steps, each in five
// brightnesses, full and half saturated; 250 to 255 are greys.
#pragma once

#include <cstdint>
#include <optional>

namespace gw::cadview {

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  bool operator==(const Rgb&) const = default;
};

// Nothing for numbers outside 1..255 (0 by block, 256 by layer, and nonsense).
std::optional<Rgb> indexColour(int number);

// A true colour as DXF stores it (group 420, MTEXT \c): 0xRRGGBB.
Rgb trueColour(std::uint32_t value);

}  // namespace gw::cadview
