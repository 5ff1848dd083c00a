// The 56-colour palette behind ColorIndex 1..56.
#pragma once

#include <cstdint>

namespace gw::sheet {

inline constexpr int kPaletteSize = 56;

// The colour of a palette index 1..56 as 0xRRGGBB; raises AutomationError for other indexes.
std::uint32_t paletteColor(int colorIndex);

// The palette index whose colour lies nearest to 0xRRGGBB (squared distance over red, green
// and blue); ties go to the lowest index.
int nearestColorIndex(std::uint32_t rgb);

}  // namespace gw::sheet
