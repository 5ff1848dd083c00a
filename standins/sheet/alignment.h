// Horizontal and vertical alignment codes of a cell, as automation reads and writes them.
#pragma once

namespace gw::sheet {

inline constexpr int kAlignGeneral = 1;
inline constexpr int kAlignLeft = -4131;
inline constexpr int kAlignCenter = -4108;
inline constexpr int kAlignRight = -4152;
inline constexpr int kAlignFill = 5;
inline constexpr int kAlignJustify = -4130;
inline constexpr int kAlignCenterAcrossSelection = 7;
inline constexpr int kAlignDistributed = -4117;

inline constexpr int kAlignTop = -4160;
// kAlignCenter, kAlignJustify and kAlignDistributed also serve vertically.
inline constexpr int kAlignBottom = -4107;

bool isHorizontalAlignment(int code);
bool isVerticalAlignment(int code);

}  // namespace gw::sheet
