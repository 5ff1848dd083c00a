// The framework's 32-bit colour values: RGB in the three low bytes (red lowest), or, when
// negative, a system colour named by its low byte.
#pragma once

#include <cstdint>

#include <QColor>

namespace gw::widgets {

using FrameworkColor = std::int32_t;

constexpr FrameworkColor systemColor(int index) {
  return static_cast<FrameworkColor>(0xFF000000u | static_cast<std::uint32_t>(index & 0xFF));
}
constexpr FrameworkColor rgbColor(int red, int green, int blue) {
  return static_cast<FrameworkColor>((static_cast<std::uint32_t>(blue & 0xFF) << 16) |
                                     (static_cast<std::uint32_t>(green & 0xFF) << 8) |
                                     static_cast<std::uint32_t>(red & 0xFF));
}

inline constexpr FrameworkColor clYellow = rgbColor(255, 255, 0);
inline constexpr FrameworkColor clScrollBar = systemColor(0);
inline constexpr FrameworkColor clWindow = systemColor(5);
inline constexpr FrameworkColor clWindowFrame = systemColor(6);
inline constexpr FrameworkColor clBtnShadow = systemColor(16);

// The colour a value stands for; system colours come from our desktop's fixed scheme.
QColor toQColor(FrameworkColor color);

}  // namespace gw::widgets
