// Cell positions and rectangular areas of a worksheet, and their A1 addresses.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gw::sheet {

inline constexpr std::int32_t kMaxRows = 1048576;
inline constexpr std::int32_t kMaxColumns = 16384;

// One cell; rows and columns number from 1.
struct CellRef {
  std::int32_t row = 1;
  std::int32_t column = 1;
  bool operator==(const CellRef&) const = default;
};

// A rectangle of cells, corners included. An area spanning every column is a set of whole
// rows ("7:7"); one spanning every row is a set of whole columns ("B:B").
struct Area {
  std::int32_t top = 1;
  std::int32_t left = 1;
  std::int32_t bottom = 1;
  std::int32_t right = 1;

  static Area of(CellRef cell) { return {cell.row, cell.column, cell.row, cell.column}; }
  static Area wholeRows(std::int32_t first, std::int32_t last) {
    return {first, 1, last, kMaxColumns};
  }
  static Area wholeColumns(std::int32_t first, std::int32_t last) {
    return {1, first, kMaxRows, last};
  }

  std::int32_t rowCount() const { return bottom - top + 1; }
  std::int32_t columnCount() const { return right - left + 1; }
  std::int64_t cellCount() const { return std::int64_t(rowCount()) * columnCount(); }
  CellRef topLeft() const { return {top, left}; }
  bool spansAllColumns() const { return left == 1 && right == kMaxColumns; }
  bool spansAllRows() const { return top == 1 && bottom == kMaxRows; }
  // Whole rows or whole columns: too many positions to visit one by one.
  bool isUnbounded() const { return spansAllColumns() || spansAllRows(); }

  bool contains(CellRef c) const {
    return c.row >= top && c.row <= bottom && c.column >= left && c.column <= right;
  }
  bool contains(const Area& a) const {
    return a.top >= top && a.bottom <= bottom && a.left >= left && a.right <= right;
  }
  bool intersects(const Area& a) const {
    return a.top <= bottom && a.bottom >= top && a.left <= right && a.right >= left;
  }
  // The smallest area holding both.
  Area unite(const Area& a) const;

  bool operator==(const Area&) const = default;
};

// Raises AutomationError unless the cell lies on the sheet; `what` names the call for the message.
void checkCell(std::int32_t row, std::int32_t column, std::string_view what);

// "A", "Z", "AA", ... "XFD" for 1 .. 16384.
std::string columnLetters(std::int32_t column);

// Parses an A1 address: areas separated by commas, each a cell ("B3", "$B$3"), a rectangle
// ("B3:D5"), whole columns ("B:B", "$B:$D") or whole rows ("7:7"). Letters in any case;
// corners may come in any order. Raises AutomationError on anything else.
std::vector<Area> parseAddress(std::string_view address);

// Parses one column given by letters ("B") or one area; used where the caller names columns
// (Worksheet.Columns("B") or Columns("B:D")).
Area parseColumns(std::string_view text);
// Whole rows given as "7:7", "3:5" or "7".
Area parseRows(std::string_view text);

// The absolute address the spreadsheet program reports: "$B$3", "$B$3:$D$5", "$7:$7",
// "$B:$D"; several areas joined by commas. Relative parts leave out their "$".
std::string formatArea(const Area& area, bool rowAbsolute = true, bool columnAbsolute = true);
std::string formatAddress(std::span<const Area> areas, bool rowAbsolute = true,
                          bool columnAbsolute = true);
inline std::string formatAddress(const std::vector<Area>& areas, bool rowAbsolute = true,
                                 bool columnAbsolute = true) {
  return formatAddress(std::span<const Area>(areas), rowAbsolute, columnAbsolute);
}
// The same in UTF-16, as automation hands it out.
std::u16string formatAddressUtf16(std::span<const Area> areas, bool rowAbsolute = true,
                                  bool columnAbsolute = true);

}  // namespace gw::sheet
