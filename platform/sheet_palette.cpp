/*
 * Turns a 1-based palette index into its 0xRRGGBB colour from a fixed table. It also turns any
 * colour into the index whose entry is nearest by squared red, green and blue difference.
 */
#include "platform/sheet_palette.h"

#include <array>
#include <string>

#include "platform/automation_error.h"

namespace gw {

namespace {

constexpr std::array<std::uint32_t, kPaletteSize> kPalette = {
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF,  // 1..8
    0x800000, 0x008000, 0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080,  // 9..16
    0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF, 0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF,  // 17..24
    0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000, 0x008080, 0x0000FF,  // 25..32
    0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,  // 33..40
    0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696,  // 41..48
    0x003366, 0x339966, 0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333,  // 49..56
};

// Extracts one 8-bit channel: shift 16 is red, 8 is green, 0 is blue. For 0x123456 with shift 8 it
// gives 0x34.
int channel(std::uint32_t rgb, int shift) {
  return static_cast<int>((rgb >> shift) & 0xFF);
}

}  // namespace

std::uint32_t paletteColor(int colorIndex) {
  if (colorIndex < 1 || colorIndex > kPaletteSize) {
    throw AutomationError("Colour index " + std::to_string(colorIndex) + " is not 1..56");
  }
  return kPalette[static_cast<std::size_t>(colorIndex - 1)];
}

int nearestColorIndex(std::uint32_t rgb) {
  int best = 1;
  // Starting at -1 makes index 1 always taken first. Later indexes replace it only when strictly
  // nearer, which sends ties to the lowest index. The largest sum, 3 × 255² = 195075, fits a long.
  long bestDistance = -1;
  for (int i = 1; i <= kPaletteSize; ++i) {
    std::uint32_t c = kPalette[static_cast<std::size_t>(i - 1)];
    long distance = 0;
    for (int shift : {16, 8, 0}) {
      long d = channel(rgb, shift) - channel(c, shift);
      distance += d * d;
    }
    if (bestDistance < 0 || distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

}  // namespace gw
