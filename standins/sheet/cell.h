// What one cell holds: its value, the character runs of its text and its format.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "standins/sheet/alignment.h"
#include "standins/sheet/border.h"
#include "standins/sheet/font.h"

namespace gw::sheet {

// An error value such as "#N/A", kept as its text.
struct CellError {
  std::u16string text;
  bool operator==(const CellError&) const = default;
};

// Empty, a number, a boolean, a text or an error.
using CellValue = std::variant<std::monostate, double, bool, std::u16string, CellError>;

inline constexpr char16_t kGeneralFormat[] = u"General";
// The format that keeps what is written into a cell as text.
inline constexpr std::u16string_view kTextFormat = u"@";

// The formatting that belongs to a cell (a file keeps it in the cell's style).
struct CellFormat {
  Font font;
  int horizontalAlignment = xlGeneral;
  int verticalAlignment = xlBottom;
  bool wrapText = false;
  CellBorders borders;
  std::u16string numberFormat = kGeneralFormat;

  bool operator==(const CellFormat&) const = default;
};

// A stretch of a text's characters (UTF-16 units) in one font.
struct TextRun {
  std::size_t length = 0;
  Font font;
  bool operator==(const TextRun&) const = default;
};

// A piece of rich text as callers build and read it.
struct RichTextPiece {
  std::u16string text;
  Font font;
  bool operator==(const RichTextPiece&) const = default;
};

struct Cell {
  CellValue value;
  // Runs covering a text value from its first character to its last. Empty means the whole
  // text is in the cell's font.
  std::vector<TextRun> runs;
  CellFormat format;

  const std::u16string* text() const { return std::get_if<std::u16string>(&value); }
  bool hasValue() const { return !std::holds_alternative<std::monostate>(value); }
};

}  // namespace gw::sheet
