/*
 * Reads and writes the reference text a workbook file stores. scan reads letters and then digits
 * into a Parsed value. parseCellReference applies the sheet's limits to that result.
 * parseAreaReference tries whole columns or rows before a pair of cells, and parseAreaList splits
 * blank-separated areas. whyBadReference scans again to tell a reference past the sheet's edge
 * from a malformed one, while the writers turn CellRef and Area back into text.
 */
#include "standins/sheet/xlsx/cell_reference.h"

#include <algorithm>

#include "standins/sheet/xlsx/xlsx_error.h"

namespace gw::sheet::xlsx {

namespace {

// Held as 64-bit values so that numbers past the sheet's limits can still be compared against
// those limits.
struct Parsed {
  std::int64_t row = 0;
  std::int64_t column = 0;
  bool wellFormed = false;
};

// Letters then digits, with the counts capped so that an absurd reference cannot overflow.
Parsed scan(std::string_view text) {
  Parsed p;
  std::size_t i = 0;
  // No more than eight letters are read; "AB" gives 1 * 26 + 2 = 28.
  while (i < text.size() && i < 8) {
    char c = text[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c < 'A' || c > 'Z') break;
    p.column = p.column * 26 + (c - 'A' + 1);
    ++i;
  }
  std::size_t letters = i;
  // No more than eleven digits are read, which keeps the row well inside int64.
  while (i < text.size() && i - letters < 11 && text[i] >= '0' && text[i] <= '9') {
    p.row = p.row * 10 + (text[i] - '0');
    ++i;
  }
  // Requires at least one letter, at least one digit, no text after the digits and no leading
  // zero, so "A01", "A1B" and "12" all fail.
  p.wellFormed = letters > 0 && i > letters && i == text.size() && text[letters] != '0';
  return p;
}

}  // namespace

std::optional<CellRef> parseCellReference(std::string_view text) {
  Parsed p = scan(text);
  // Rejects a reference past XFD1048576.
  if (!p.wellFormed || p.row > kMaxRows || p.column > kMaxColumns) return std::nullopt;
  return CellRef{static_cast<std::int32_t>(p.row), static_cast<std::int32_t>(p.column)};
}

namespace {

// The letters of a whole column ("XFD") or the digits of a whole row ("12"), as one end of a
// reference to whole columns or rows; nothing for any other text or one beyond the sheet.
std::optional<std::int32_t> parseLineNumber(std::string_view text, bool column) {
  const auto isPart = [column](char c) {
    return column ? (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') : c >= '0' && c <= '9';
  };
  // Allows up to three letters or seven digits, with no leading zero and no mixing.
  if (text.empty() || text.size() > (column ? 3u : 7u) ||
      !std::all_of(text.begin(), text.end(), isPart) || text.front() == '0')
    return std::nullopt;
  std::int32_t value = 0;
  for (char c : text) {
    if (column) {
      if (c >= 'a') c = static_cast<char>(c - 'a' + 'A');
      // For example, "XFD" gives 24 * 676 + 6 * 26 + 4 = 16384.
      value = value * 26 + (c - 'A' + 1);
    } else {
      value = value * 10 + (c - '0');
    }
  }
  if (value > (column ? kMaxColumns : kMaxRows)) return std::nullopt;
  return value;
}

// "A:XFD" (whole columns, every row) or "1:3" (whole rows, every column).
std::optional<Area> parseWholeLines(std::string_view first, std::string_view last) {
  // Letters are tried first, then digits; the ends may come in either order, so "C:A" gives
  // columns A to C, while a mixed pair such as "A:3" fails both.
  if (auto left = parseLineNumber(first, true), right = parseLineNumber(last, true); left && right)
    return Area::wholeColumns(std::min(*left, *right), std::max(*left, *right));
  if (auto top = parseLineNumber(first, false), bottom = parseLineNumber(last, false);
      top && bottom)
    return Area::wholeRows(std::min(*top, *bottom), std::max(*top, *bottom));
  return std::nullopt;
}

}  // namespace

std::optional<Area> parseAreaReference(std::string_view text) {
  std::size_t colon = text.find(':');
  if (colon != std::string_view::npos) {
    // When the whole-line forms fail, parsing falls through to the cell-pair form; "A1:B2" takes
    // that path.
    if (std::optional<Area> lines = parseWholeLines(text.substr(0, colon), text.substr(colon + 1)))
      return lines;
  }
  // Without a colon, substr(0, npos) is the whole text.
  std::optional<CellRef> first = parseCellReference(text.substr(0, colon));
  if (!first) return std::nullopt;
  if (colon == std::string_view::npos) return Area::of(*first);
  // A second colon stays in this part and fails scan, so "A1:B2:C3" yields nothing.
  std::optional<CellRef> second = parseCellReference(text.substr(colon + 1));
  if (!second) return std::nullopt;
  // The corners are put in order: "D5:B3" gives top 3, left 2, bottom 5, right 4.
  return Area{std::min(first->row, second->row), std::min(first->column, second->column),
              std::max(first->row, second->row), std::max(first->column, second->column)};
}

std::optional<std::vector<Area>> parseAreaList(std::string_view text) {
  std::vector<Area> areas;
  std::size_t i = 0;
  while (i < text.size()) {
    // Runs of blanks are skipped, including leading and trailing ones.
    if (text[i] == ' ') {
      ++i;
      continue;
    }
    std::size_t end = text.find(' ', i);
    if (end == std::string_view::npos) end = text.size();
    std::optional<Area> area = parseAreaReference(text.substr(i, end - i));
    if (!area) return std::nullopt;
    areas.push_back(*area);
    i = end;
  }
  // Empty text, or text made only of blanks, gives nothing.
  if (areas.empty()) return std::nullopt;
  return areas;
}

std::string whyBadReference(std::string_view text) {
  // Scans the part before the colon and, if there is one, the part after it.
  for (std::string_view part :
       {text.substr(0, text.find(':')), text.find(':') == std::string_view::npos
                                            ? std::string_view()
                                            : text.substr(text.find(':') + 1)}) {
    if (part.empty()) continue;
    Parsed p = scan(part);
    // Only a part that is well formed but past the sheet, such as "A1048577", gets the "beyond"
    // message; anything else is reported as malformed.
    if (p.wellFormed && (p.row > kMaxRows || p.column > kMaxColumns)) {
      return "the cell reference " + quoteForMessage(text) + " lies beyond XFD1048576";
    }
  }
  return "the cell reference " + quoteForMessage(text) + " is malformed";
}

std::string cellReference(CellRef cell) {
  return columnLetters(cell.column) + std::to_string(cell.row);
}

std::string areaReference(const Area& area) {
  if (area.top == area.bottom && area.left == area.right) return cellReference(area.topLeft());
  return cellReference(area.topLeft()) + ":" + cellReference({area.bottom, area.right});
}

std::string areaList(const std::vector<Area>& areas) {
  std::string out;
  for (const Area& a : areas) {
    // Areas are joined by single blanks, and an empty list gives an empty string.
    if (!out.empty()) out += ' ';
    out += areaReference(a);
  }
  return out;
}

}  // namespace gw::sheet::xlsx
