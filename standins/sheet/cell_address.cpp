#include "standins/sheet/cell_address.h"

#include "standins/sheet/area_list.h"

#include <algorithm>

#include "platform/ascii_case.h"
#include "platform/automation_error.h"

namespace gw::sheet {

namespace {

[[noreturn]] void badAddress(std::string_view address) {
  throw AutomationError("Method 'Range' failed: '" + std::string(address) +
                        "' is not a valid cell reference");
}

bool isLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// One side of an area: a cell, a column or a row.
struct Token {
  enum class Kind { Cell, Column, Row } kind;
  std::int32_t row = 0;
  std::int32_t column = 0;
};

// Reads "$B", "B", "$12", "12", "$B$12", "b12". Returns false on anything else or when the
// number lies outside the sheet.
bool readToken(std::string_view text, Token& out) {
  std::size_t i = 0;
  if (i < text.size() && text[i] == '$') ++i;
  std::size_t lettersStart = i;
  std::int64_t column = 0;
  while (i < text.size() && isLetter(text[i])) {
    column = column * 26 + (foldAscii(text[i]) - 'a' + 1);
    if (column > kMaxColumns) return false;
    ++i;
  }
  bool hasLetters = i > lettersStart;
  bool dollarBeforeDigits = false;
  if (hasLetters && i < text.size() && text[i] == '$') {
    dollarBeforeDigits = true;
    ++i;
  }
  std::size_t digitsStart = i;
  std::int64_t row = 0;
  while (i < text.size() && isDigit(text[i])) {
    row = row * 10 + (text[i] - '0');
    if (row > kMaxRows) return false;
    ++i;
  }
  bool hasDigits = i > digitsStart;
  if (i != text.size() || (dollarBeforeDigits && !hasDigits)) return false;
  if (hasDigits && row < 1) return false;
  if (hasLetters && hasDigits)
    out = {Token::Kind::Cell, std::int32_t(row), std::int32_t(column)};
  else if (hasLetters)
    out = {Token::Kind::Column, 0, std::int32_t(column)};
  else if (hasDigits)
    out = {Token::Kind::Row, std::int32_t(row), 0};
  else
    return false;
  return true;
}

Area orderedArea(std::int32_t r1, std::int32_t c1, std::int32_t r2, std::int32_t c2) {
  return {std::min(r1, r2), std::min(c1, c2), std::max(r1, r2), std::max(c1, c2)};
}

bool parseArea(std::string_view text, Area& out) {
  std::size_t colon = text.find(':');
  Token first{}, second{};
  if (colon == std::string_view::npos) {
    if (!readToken(text, first) || first.kind != Token::Kind::Cell) return false;
    out = Area::of({first.row, first.column});
    return true;
  }
  if (!readToken(text.substr(0, colon), first) || !readToken(text.substr(colon + 1), second))
    return false;
  if (first.kind != second.kind) return false;
  switch (first.kind) {
    case Token::Kind::Cell:
      out = orderedArea(first.row, first.column, second.row, second.column);
      break;
    case Token::Kind::Column:
      out = orderedArea(1, first.column, kMaxRows, second.column);
      break;
    case Token::Kind::Row:
      out = orderedArea(first.row, 1, second.row, kMaxColumns);
      break;
  }
  return true;
}

std::string rowPart(std::int32_t row, bool absolute) {
  std::string part = absolute ? "$" : "";
  part += std::to_string(row);
  return part;
}
std::string columnPart(std::int32_t column, bool absolute) {
  std::string part = absolute ? "$" : "";
  part += columnLetters(column);
  return part;
}

}  // namespace

Area Area::unite(const Area& a) const {
  return {std::min(top, a.top), std::min(left, a.left), std::max(bottom, a.bottom),
          std::max(right, a.right)};
}

void checkCell(std::int32_t row, std::int32_t column, std::string_view what) {
  if (row < 1 || row > kMaxRows) {
    throw AutomationError(std::string(what) + ": row " + std::to_string(row) + " lies outside 1.." +
                          std::to_string(kMaxRows));
  }
  if (column < 1 || column > kMaxColumns) {
    throw AutomationError(std::string(what) + ": column " + std::to_string(column) +
                          " lies outside 1.." + std::to_string(kMaxColumns));
  }
}

std::string columnLetters(std::int32_t column) {
  std::string letters;
  while (column > 0) {
    --column;
    letters.insert(letters.begin(), static_cast<char>('A' + column % 26));
    column /= 26;
  }
  return letters;
}

namespace {

// Areas separated by commas into `areas`, which has push_back.
template <class Areas>
void parseAreasInto(std::string_view address, Areas& areas) {
  std::size_t start = 0;
  while (true) {
    std::size_t comma = address.find(',', start);
    std::string_view part = address.substr(
        start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    Area area;
    if (!parseArea(part, area)) badAddress(address);
    areas.push_back(area);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
}

}  // namespace

std::vector<Area> parseAddress(std::string_view address) {
  std::vector<Area> areas;
  parseAreasInto(address, areas);
  return areas;
}

AreaList parseRangeAddress(std::string_view address) {
  AreaList areas;
  parseAreasInto(address, areas);
  return areas;
}

Area parseColumns(std::string_view text) {
  Token token{};
  if (text.find(':') == std::string_view::npos && readToken(text, token) &&
      token.kind == Token::Kind::Column)
    return Area::wholeColumns(token.column, token.column);
  Area area;
  if (!parseArea(text, area) || !area.spansAllRows()) badAddress(text);
  return area;
}

Area parseRows(std::string_view text) {
  Token token{};
  if (text.find(':') == std::string_view::npos && readToken(text, token) &&
      token.kind == Token::Kind::Row)
    return Area::wholeRows(token.row, token.row);
  Area area;
  if (!parseArea(text, area) || !area.spansAllColumns()) badAddress(text);
  return area;
}

std::string formatArea(const Area& area, bool rowAbsolute, bool columnAbsolute) {
  if (area.spansAllColumns()) {
    return rowPart(area.top, rowAbsolute) + ":" + rowPart(area.bottom, rowAbsolute);
  }
  if (area.spansAllRows()) {
    return columnPart(area.left, columnAbsolute) + ":" + columnPart(area.right, columnAbsolute);
  }
  std::string first = columnPart(area.left, columnAbsolute) + rowPart(area.top, rowAbsolute);
  if (area.rowCount() == 1 && area.columnCount() == 1) return first;
  return first + ":" + columnPart(area.right, columnAbsolute) + rowPart(area.bottom, rowAbsolute);
}

std::string formatAddress(std::span<const Area> areas, bool rowAbsolute, bool columnAbsolute) {
  std::string out;
  for (const Area& a : areas) {
    if (!out.empty()) out += ',';
    out += formatArea(a, rowAbsolute, columnAbsolute);
  }
  return out;
}

}  // namespace gw::sheet
