#include "widgets/framework_colors.h"

#include <array>

namespace gw::widgets {

namespace {

// The desktop scheme the system colours resolve to, by system colour index.
constexpr std::array<QRgb, 31> kSystemColors = {
    qRgb(212, 208, 200),  //  0 scroll bar
    qRgb(58, 110, 165),   //  1 desktop background
    qRgb(10, 36, 106),    //  2 active caption
    qRgb(128, 128, 128),  //  3 inactive caption
    qRgb(212, 208, 200),  //  4 menu
    qRgb(255, 255, 255),  //  5 window
    qRgb(0, 0, 0),        //  6 window frame
    qRgb(0, 0, 0),        //  7 menu text
    qRgb(0, 0, 0),        //  8 window text
    qRgb(255, 255, 255),  //  9 caption text
    qRgb(212, 208, 200),  // 10 active border
    qRgb(212, 208, 200),  // 11 inactive border
    qRgb(128, 128, 128),  // 12 application workspace
    qRgb(10, 36, 106),    // 13 highlight
    qRgb(255, 255, 255),  // 14 highlight text
    qRgb(212, 208, 200),  // 15 button face
    qRgb(128, 128, 128),  // 16 button shadow
    qRgb(128, 128, 128),  // 17 grey text
    qRgb(0, 0, 0),        // 18 button text
    qRgb(212, 208, 200),  // 19 inactive caption text
    qRgb(255, 255, 255),  // 20 button highlight
    qRgb(64, 64, 64),     // 21 dark 3-D shadow
    qRgb(212, 208, 200),  // 22 3-D light
    qRgb(0, 0, 0),        // 23 tooltip text
    qRgb(255, 255, 225),  // 24 tooltip background
    qRgb(181, 181, 181),  // 25 (unused slot)
    qRgb(0, 0, 128),      // 26 hot-tracked item
    qRgb(166, 202, 240),  // 27 active caption gradient
    qRgb(192, 192, 192),  // 28 inactive caption gradient
    qRgb(49, 106, 197),   // 29 menu highlight
    qRgb(212, 208, 200),  // 30 menu bar
};

}  // namespace

QColor toQColor(FrameworkColor color) {
  auto bits = static_cast<std::uint32_t>(color);
  if (color < 0) {
    std::uint32_t index = bits & 0xFFu;
    return QColor::fromRgb(index < kSystemColors.size() ? kSystemColors[index] : qRgb(0, 0, 0));
  }
  return QColor(static_cast<int>(bits & 0xFFu), static_cast<int>((bits >> 8) & 0xFFu),
                static_cast<int>((bits >> 16) & 0xFFu));
}

}  // namespace gw::widgets
