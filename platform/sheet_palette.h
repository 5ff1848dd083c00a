// The spreadsheet's 56-colour palette behind ColorIndex 1..56, for the stand-in spreadsheet
// and LibreOffice's adapter alike.
#pragma once

#include <cstdint>

namespace gw {

inline constexpr int kPaletteSize = 56;

// The colour of a palette index 1..56 as 0xRRGGBB; raises AutomationError for other indexes.
std::uint32_t paletteColor(int colorIndex);

// The palette index whose colour lies nearest to 0xRRGGBB (squared distance over red, green
// and blue); ties go to the lowest index.
int nearestColorIndex(std::uint32_t rgb);

// 0xRRGGBB as the automation's Color members take it (0xBBGGRR, red in the low byte), and back:
// the same exchange of red and blue.
inline std::uint32_t swapRedAndBlue(std::uint32_t colour) {
  return ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
}

}  // namespace gw
