// Cutting the text into rows of a fixed number of bytes in the system code page, never
// between the two bytes of a two-byte character.
#pragma once

#include <cstddef>
#include <string_view>

namespace gw::word2cad {

// The smallest byte value that belongs to a two-byte character.
inline constexpr unsigned char kFirstTwoByteValue = 160;

// True when `row` ends in the first byte of a two-byte character: counting the trailing run
// of bytes of value 160 or more (a lower byte resets the count) gives an odd number.
bool EndsInsideTwoByteCharacter(std::string_view row);

// The number of bytes the next row takes from the front of `text`: `bytesPerRow` (all of the
// text when it is shorter), one more when those would end inside a two-byte character.
std::size_t RowLength(std::string_view text, std::size_t bytesPerRow);

// Takes the next row off the front of `text` (which then views the rest) and returns it.
std::string_view TakeRow(std::string_view& text, std::size_t bytesPerRow);

}  // namespace gw::word2cad
