#pragma once

#include <cstddef>

namespace gw::cad::dxf {

// Room a number's text needs ("-1.23456789012345e-308"), with room to spare that the writer
// copies digits into in whole blocks before the text's end is known.
inline constexpr std::size_t kNumberTextRoom = 40;

// Writes the finite `value` at `at` as printf writes it with "%.15g" (15 significant digits,
// fixed or with an exponent, trailing zeros dropped) and returns the end of what it wrote; `at`
// has room for kNumberTextRoom characters.
char* writeNumberText(char* at, double value);

}  // namespace gw::cad::dxf
