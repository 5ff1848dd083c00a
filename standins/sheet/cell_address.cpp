#include "standins/sheet/cell_address.h"

#include "standins/sheet/area_list.h"

#include <algorithm>

#include "platform/automation_error.h"
#include "platform/text.h"

namespace gw::sheet {

namespace {

[[noreturn]] void badAddress(std::string_view address) {
  throw AutomationError("Method 'Range' failed: '" + std::string(address) +
                        "' is not a valid cell reference");
}
[[noreturn]] void badAddress(std::u16string_view address) {
  badAddress(utf16ToUtf8(address));
}

// The place of an ASCII letter of either case in the alphabet, 0..25; any other character
// gives 26 or more. Wide enough for a character of either width: a UTF-16 unit must not pass
// for the ASCII letter its low byte spells.
std::uint32_t letterIndex(char32_t c) {
  return (static_cast<std::uint32_t>(c) | 0x20u) - 'a';
}
bool isLetter(char32_t c) {
  return letterIndex(c) < 26;
}
bool isDigit(char32_t c) {
  return static_cast<std::uint32_t>(c) - '0' < 10;
}

// One side of an area: a cell, a column or a row.
struct Token {
  enum class Kind { Cell, Column, Row } kind;
  std::int32_t row = 0;
  std::int32_t column = 0;
};

// Where a token ends: the colon between the sides of an area, the comma between areas, or the
// end of the address.
template <class Char>
bool endsToken(const Char* p, const Char* end) {
  return p == end || *p == ':' || *p == ',';
}

// Reads "$B", "B", "$12", "12", "$B$12", "b12" from `p` up to the token's end, leaving `p`
// there. Returns false on anything else or when the number lies outside the sheet. The address
// is read in the width it comes in, as Range("B12") comes in UTF-16 from every late-bound call.
template <class Char>
bool readToken(const Char*& p, const Char* end, Token& out) {
  const Char* i = p;
  if (i != end && *i == '$') ++i;
  const Char* lettersStart = i;
  std::int64_t column = 0;
  while (i != end && isLetter(*i)) {
    column = column * 26 + letterIndex(*i) + 1;
    if (column > kMaxColumns) return false;
    ++i;
  }
  bool hasLetters = i != lettersStart;
  bool dollarBeforeDigits = false;
  if (hasLetters && i != end && *i == '$') {
    dollarBeforeDigits = true;
    ++i;
  }
  const Char* digitsStart = i;
  std::int64_t row = 0;
  while (i != end && isDigit(*i)) {
    row = row * 10 + (*i - '0');
    if (row > kMaxRows) return false;
    ++i;
  }
  bool hasDigits = i != digitsStart;
  if (!endsToken(i, end) || (dollarBeforeDigits && !hasDigits)) return false;
  if (hasDigits && row < 1) return false;
  if (hasLetters && hasDigits)
    out = {Token::Kind::Cell, std::int32_t(row), std::int32_t(column)};
  else if (hasLetters)
    out = {Token::Kind::Column, 0, std::int32_t(column)};
  else if (hasDigits)
    out = {Token::Kind::Row, std::int32_t(row), 0};
  else
    return false;
  p = i;
  return true;
}

// A token that is the whole text.
bool readWholeToken(std::string_view text, Token& out) {
  const char* p = text.data();
  const char* end = p + text.size();
  return readToken(p, end, out) && p == end;
}

Area orderedArea(std::int32_t r1, std::int32_t c1, std::int32_t r2, std::int32_t c2) {
  return {std::min(r1, r2), std::min(c1, c2), std::max(r1, r2), std::max(c1, c2)};
}

// Reads one area, a cell or two sides of one kind joined by a colon, from `p` up to the comma
// after it or the end, leaving `p` there.
template <class Char>
bool readArea(const Char*& p, const Char* end, Area& out) {
  Token first{}, second{};
  if (!readToken(p, end, first)) return false;
  if (p == end || *p == ',') {
    if (first.kind != Token::Kind::Cell) return false;
    out = Area::of({first.row, first.column});
    return true;
  }
  ++p;  // the colon
  if (!readToken(p, end, second) || (p != end && *p != ',')) return false;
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

// An area that is the whole text.
bool parseArea(std::string_view text, Area& out) {
  const char* p = text.data();
  const char* end = p + text.size();
  return readArea(p, end, out) && p == end;
}

// The parts of an address, appended to a string of either width: an Address read through
// automation is made in the UTF-16 it is handed out in.
template <class String>
void appendRow(String& out, std::int32_t row, bool absolute) {
  if (absolute) out.push_back('$');
  if (row < 0) out.push_back('-');  // as std::to_string writes it; no area holds such a row
  char digits[12];
  std::size_t n = 0;
  std::uint64_t rest = row < 0 ? 0 - static_cast<std::uint64_t>(std::int64_t{row}) : row;
  do {
    digits[n++] = static_cast<char>('0' + rest % 10);
    rest /= 10;
  } while (rest > 0);
  while (n > 0) out.push_back(static_cast<typename String::value_type>(digits[--n]));
}

template <class String>
void appendColumn(String& out, std::int32_t column, bool absolute) {
  if (absolute) out.push_back('$');
  char letters[8];
  std::size_t n = 0;
  while (column > 0) {
    --column;
    letters[n++] = static_cast<char>('A' + column % 26);
    column /= 26;
  }
  while (n > 0) out.push_back(static_cast<typename String::value_type>(letters[--n]));
}

template <class String>
void appendArea(String& out, const Area& area, bool rowAbsolute, bool columnAbsolute) {
  if (area.spansAllColumns()) {
    appendRow(out, area.top, rowAbsolute);
    out.push_back(':');
    appendRow(out, area.bottom, rowAbsolute);
    return;
  }
  if (area.spansAllRows()) {
    appendColumn(out, area.left, columnAbsolute);
    out.push_back(':');
    appendColumn(out, area.right, columnAbsolute);
    return;
  }
  appendColumn(out, area.left, columnAbsolute);
  appendRow(out, area.top, rowAbsolute);
  if (area.rowCount() == 1 && area.columnCount() == 1) return;
  out.push_back(':');
  appendColumn(out, area.right, columnAbsolute);
  appendRow(out, area.bottom, rowAbsolute);
}

template <class String>
String addressOf(std::span<const Area> areas, bool rowAbsolute, bool columnAbsolute) {
  String out;
  for (const Area& a : areas) {
    if (!out.empty()) out.push_back(',');
    appendArea(out, a, rowAbsolute, columnAbsolute);
  }
  return out;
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
  appendColumn(letters, column, false);
  return letters;
}

namespace {

// Areas separated by commas into `areas`, which has push_back.
template <class Char, class Areas>
void parseAreasInto(std::basic_string_view<Char> address, Areas& areas) {
  const Char* p = address.data();
  const Char* end = p + address.size();
  while (true) {
    Area area;
    if (!readArea(p, end, area)) badAddress(address);
    areas.push_back(area);
    if (p == end) break;
    ++p;  // the comma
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

AreaList parseRangeAddress(std::u16string_view address) {
  AreaList areas;
  parseAreasInto(address, areas);
  return areas;
}

Area parseColumns(std::string_view text) {
  Token token{};
  if (readWholeToken(text, token) && token.kind == Token::Kind::Column)
    return Area::wholeColumns(token.column, token.column);
  Area area;
  if (!parseArea(text, area) || !area.spansAllRows()) badAddress(text);
  return area;
}

Area parseRows(std::string_view text) {
  Token token{};
  if (readWholeToken(text, token) && token.kind == Token::Kind::Row)
    return Area::wholeRows(token.row, token.row);
  Area area;
  if (!parseArea(text, area) || !area.spansAllColumns()) badAddress(text);
  return area;
}

std::string formatArea(const Area& area, bool rowAbsolute, bool columnAbsolute) {
  std::string out;
  appendArea(out, area, rowAbsolute, columnAbsolute);
  return out;
}

std::string formatAddress(std::span<const Area> areas, bool rowAbsolute, bool columnAbsolute) {
  return addressOf<std::string>(areas, rowAbsolute, columnAbsolute);
}

std::u16string formatAddressUtf16(std::span<const Area> areas, bool rowAbsolute,
                                  bool columnAbsolute) {
  return addressOf<std::u16string>(areas, rowAbsolute, columnAbsolute);
}

}  // namespace gw::sheet
