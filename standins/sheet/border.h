// The border lines of a cell: which edge, line style, weight and colour.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/excel_constants.h"

namespace gw::sheet {

// Which line of a cell, numbered as Borders(index) takes it.
enum class BorderIndex {
  DiagonalDown = 5,
  DiagonalUp = 6,
  Left = 7,
  Top = 8,
  Bottom = 9,
  Right = 10,
};
inline constexpr int kFirstBorderIndex = 5;
inline constexpr int kLastBorderIndex = 10;

// Line styles, weights and colour indexes are the published xl constants.
bool isLineStyle(int code);
bool isBorderWeight(int code);
// A palette index 1..56 or automatic.
bool isBorderColorIndex(int code);

// One line. Its colour is automatic or a palette index with, where the line's colour is not that
// palette entry's, the colour itself: a workbook states colours its palette does not hold (RGB
// values, theme colours, tints, its own palette), and ColorIndex then reports the nearest entry.
struct Border {
  Border() = default;
  // A line of a palette index's colour (or automatic), as most lines are given.
  Border(int style, int lineWeight, int index = xlColorIndexAutomatic)
      : lineStyle(style), weight(lineWeight), colorIndex(index) {}

  int lineStyle = xlLineStyleNone;
  int weight = xlThin;
  int colorIndex = xlColorIndexAutomatic;
  // 0xRRGGBB when the colour differs from palette entry `colorIndex`; empty when it is that
  // entry or automatic.
  std::optional<std::uint32_t> ownRgb;

  bool hasLine() const { return lineStyle != xlLineStyleNone; }
  // What Border.ColorIndex reports: no line has no colour.
  int reportedColorIndex() const { return hasLine() ? colorIndex : xlColorIndexNone; }
  // The colour the line shows, 0xRRGGBB: black when automatic (and with no line).
  std::uint32_t rgb() const;

  // Sets palette index 1..56 (its colour) or automatic.
  void setColorIndex(int index);
  // Sets the colour 0xRRGGBB, with the palette index nearest to it.
  void setRgb(std::uint32_t colour);
  // Sets a colour that comes with its palette index (as a file states it).
  void setColour(int index, std::uint32_t colour);

  bool operator==(const Border&) const = default;
};

// The six lines of one cell, addressed by BorderIndex.
class CellBorders {
 public:
  Border& operator[](BorderIndex index) { return lines_[slot(index)]; }
  const Border& operator[](BorderIndex index) const { return lines_[slot(index)]; }
  bool operator==(const CellBorders&) const = default;

 private:
  static std::size_t slot(BorderIndex index) {
    return static_cast<std::size_t>(static_cast<int>(index) - kFirstBorderIndex);
  }
  std::array<Border, 6> lines_{};
};

// The edge a neighbouring cell shares with this one: left ↔ right, top ↔ bottom.
bool isEdge(BorderIndex index);
BorderIndex oppositeEdge(BorderIndex edge);

}  // namespace gw::sheet
