// A1-style addresses of spreadsheet cells and ranges, as the conversions build and read them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gw::automation {

// Column number (A = 1) to its letters, most significant first, over any number of letters:
// 1 → A, 26 → Z, 27 → AA, 702 → ZZ, 703 → AAA. Columns are numbered from 1.
std::string ColumnLetters(std::int32_t column);

// "B3" for column 2, row 3: the address a cell is fetched by.
std::string CellAddress(std::int32_t column, std::int32_t row);

// Columns covered by an absolute address: 1 without ":", else right letters − left letters + 1
// ("$B$3:$D$5" → 3). Arithmetic wraps at 32 bits as the spreadsheet's integers do.
std::int32_t MergeColumnSpan(std::string_view address);

// The head of `tableAddress` up to and including its first ":" followed by the tail of
// `mergeAddress` after its first ":" (at most 20 characters; its first 20 without ":").
std::string JoinRangeAddress(std::string_view mergeAddress, std::string_view tableAddress);

// A rectangle of cells, columns and rows numbered from 1.
struct TCellArea {
  std::int32_t Left = 1;
  std::int32_t Top = 1;
  std::int32_t Right = 1;
  std::int32_t Bottom = 1;
  bool operator==(const TCellArea&) const = default;
};

// The area of an absolute address as MergeArea.Address gives it: a cell or a block of cells
// ("$B$3", "$B$3:$D$5"), whole columns ("$B:$D", every row) or whole rows ("$3:$5", every
// column); nothing for any other form.
std::optional<TCellArea> ParseAbsoluteAddress(std::string_view address);

// "$B$3" for a single cell, "$B$3:$D$5" otherwise.
std::string AbsoluteAddress(const TCellArea& area);

// The cells two areas share; nothing when they share none.
std::optional<TCellArea> CommonArea(const TCellArea& a, const TCellArea& b);

// "$B$3:$C$4": from the selection's first cell to the cell at `column`, `row`.
std::string TableAddress(std::int32_t firstColumn, std::int32_t firstRow, std::int32_t column,
                         std::int32_t row);

}  // namespace gw::automation
