// Published constants of the spreadsheet's object model, by their published names and values.
#pragma once

#include <cstdint>

namespace gw {

// Horizontal and vertical alignment; General places a value by its kind.
inline constexpr std::int32_t xlGeneral = 1;
inline constexpr std::int32_t xlLeft = -4131;
inline constexpr std::int32_t xlCenter = -4108;
inline constexpr std::int32_t xlRight = -4152;
inline constexpr std::int32_t xlTop = -4160;
inline constexpr std::int32_t xlBottom = -4107;
inline constexpr std::int32_t xlDistributed = -4117;
inline constexpr std::int32_t xlJustify = -4130;

// Borders: line style "none" and the weights.
inline constexpr std::int32_t xlLineStyleNone = -4142;
inline constexpr std::int32_t xlHairline = 1;
inline constexpr std::int32_t xlThin = 2;
inline constexpr std::int32_t xlMedium = -4138;
inline constexpr std::int32_t xlThick = 4;

// Font underline.
inline constexpr std::int32_t xlUnderlineStyleNone = -4142;
inline constexpr std::int32_t xlUnderlineStyleSingle = 2;

// Border indexes of a range's Borders collection, in the order a cell's borders are read.
inline constexpr std::int32_t xlDiagonalDown = 5;
inline constexpr std::int32_t xlDiagonalUp = 6;
inline constexpr std::int32_t xlEdgeLeft = 7;
inline constexpr std::int32_t xlEdgeTop = 8;
inline constexpr std::int32_t xlEdgeBottom = 9;
inline constexpr std::int32_t xlEdgeRight = 10;

}  // namespace gw
