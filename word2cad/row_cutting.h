// Cutting the text into rows of a fixed number of bytes in the system code page, never
// between the two bytes of a two-byte character.
#pragma once

#include <cstddef>
#include <string_view>

namespace gw::word2cad {

// The byte values that start a two-byte character of the code page; the byte after such a
// byte belongs to the character whatever its value (second bytes start at 0x40).
inline constexpr unsigned char kFirstLeadByte = 0x81;
inline constexpr unsigned char kLastLeadByte = 0xFE;

// True when `row` ends in the first byte of a two-byte character, read from the row's start:
// each lead byte takes the byte after it along.
bool EndsInsideTwoByteCharacter(std::string_view row);

// The number of bytes the next row takes from the front of `text`: `bytesPerRow` (all of the
// text when it is shorter), one more when those would end inside a two-byte character.
std::size_t RowLength(std::string_view text, std::size_t bytesPerRow);

// Takes the next row off the front of `text` (which then views the rest) and returns it.
std::string_view TakeRow(std::string_view& text, std::size_t bytesPerRow);

}  // namespace gw::word2cad
