// Published constants of the CAD program's object model, by their published names and values.
#pragma once

#include <cstdint>

namespace gw {

inline constexpr std::int32_t acSelectionSetCrossing = 1;
inline constexpr std::int32_t acLine = 19;
inline constexpr std::int32_t acMtext = 21;
inline constexpr std::int32_t acPolyline = 23;
inline constexpr std::int32_t acLWPolyline = 24;
inline constexpr std::int32_t acText = 32;
inline constexpr std::int32_t acByLayer = 256;

}  // namespace gw
