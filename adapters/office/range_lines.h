// Blocks of cells of a LibreOffice sheet, the cells' lines that make up a range's border line as
// the desktop spreadsheet's Borders(index) reads it, and the common value of several answers:
// plain C++, no office needed.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/common_value.h"
#include "platform/variant.h"

namespace gw::adapters::office {

// A block of cells by row and column numbered from 0, as the office numbers them, corners
// included.
struct CellBlock {
  std::int32_t top = 0;
  std::int32_t left = 0;
  std::int32_t bottom = 0;
  std::int32_t right = 0;

  std::int64_t cellCount() const {
    return std::int64_t(bottom - top + 1) * std::int64_t(right - left + 1);
  }
  bool contains(std::int32_t row, std::int32_t column) const {
    return row >= top && row <= bottom && column >= left && column <= right;
  }
  bool operator==(const CellBlock&) const = default;
};

// The cells two blocks share; nothing when they share none.
std::optional<CellBlock> overlap(const CellBlock& a, const CellBlock& b);

// Line `line` (Borders(line) of a single cell, 5..10) of every cell of a block.
struct CellLines {
  CellBlock cells;
  std::int32_t line = 0;
};

// The cells' lines that make up Borders(index) of a range (index 5..12): every cell's diagonal,
// the line of the cells along an outer edge, or for an inside line the cells on both of its sides
// (each inside line seen from both); none when the range has no inside line of that kind.
std::vector<CellLines> linesOfRange(const CellBlock& range, std::int32_t index);

// The value several answers share, Null when they differ or none was given.
using CommonAnswer = CommonValue<Variant>;

}  // namespace gw::adapters::office
