// The CAD program's standard 256-colour index palette: colour numbers 1 to 255 as red, green and
// blue. 1 to 9 are named colours (7 is the foreground: white on the dark background, black on
// white paper); 10 to 249 run through 24 hues in 15° steps, each in five brightnesses, full and
// half saturated; 250 to 255 are greys. The drawing program shows these colours and the
// conversions choose among them, so the table lives here, once.
#pragma once

#include <cstdint>
#include <optional>

namespace gw {

struct RgbColour {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  bool operator==(const RgbColour&) const = default;
};

// The foreground colour number.
inline constexpr int kCadForeground = 7;

// Nothing for numbers outside 1..255 (0 by block, 256 by layer, and nonsense).
std::optional<RgbColour> cadIndexColour(int number);

// A true colour as DXF stores it (group 420, MTEXT \c): 0xRRGGBB.
RgbColour cadTrueColour(std::uint32_t value);

// The colour number 1..255 that looks most like `colour`: the least squared distance over red,
// green and blue, ties to the lower number. The foreground 7 stands for black as well as white,
// so black, white and whatever lies nearer to either than to any other entry become 7.
int nearestCadIndexColour(RgbColour colour);

}  // namespace gw
