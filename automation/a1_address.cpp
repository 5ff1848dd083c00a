#include "automation/a1_address.h"

#include <algorithm>

namespace gw::automation {

namespace {

constexpr std::size_t kAddressTailLimit = 20;

// The letters' value as a column number: A = 1, Z = 26, AA = 27.
std::uint32_t lettersValue(std::string_view letters) {
  std::uint32_t value = 0;
  for (char letter : letters) {
    value = value * 26u + static_cast<std::uint32_t>(static_cast<unsigned char>(letter)) - 64u;
  }
  return value;
}

std::string_view beforeFirstDollar(std::string_view part) {
  return part.substr(0, part.find('$'));
}

}  // namespace

std::string ColumnLetters(std::int32_t column) {
  // Least significant letter first, then turned round.
  std::string letters;
  std::int64_t n = column;
  do {
    n -= 1;
    std::int64_t digit = n % 26;
    if (digit < 0) digit += 26;
    letters.push_back(static_cast<char>('A' + digit));
    n /= 26;
  } while (n > 0);
  std::reverse(letters.begin(), letters.end());
  return letters;
}

std::string CellAddress(std::int32_t column, std::int32_t row) {
  std::string address = ColumnLetters(column);
  address += std::to_string(row);
  return address;
}

std::int32_t MergeColumnSpan(std::string_view address) {
  std::size_t colon = address.find(':');
  if (colon == std::string_view::npos) return 1;
  // After the leading "$" up to the colon, and after ":$" for at most 20 characters.
  std::string_view left = colon >= 1 ? address.substr(1, colon - 1) : std::string_view{};
  std::string_view right = colon + 2 <= address.size()
                               ? address.substr(colon + 2, kAddressTailLimit)
                               : std::string_view{};
  std::uint32_t span =
      lettersValue(beforeFirstDollar(right)) - lettersValue(beforeFirstDollar(left)) + 1u;
  return static_cast<std::int32_t>(span);
}

std::string JoinRangeAddress(std::string_view mergeAddress, std::string_view tableAddress) {
  std::size_t mergeColon = mergeAddress.find(':');
  std::string_view tail = mergeColon == std::string_view::npos
                              ? mergeAddress.substr(0, kAddressTailLimit)
                              : mergeAddress.substr(mergeColon + 1, kAddressTailLimit);
  std::size_t tableColon = tableAddress.find(':');
  std::string_view head =
      tableColon == std::string_view::npos ? tableAddress : tableAddress.substr(0, tableColon + 1);
  std::string joined(head);
  joined += tail;
  return joined;
}

namespace {

// The longest column letters and row digits an address of a sheet can have.
constexpr std::size_t kMaxColumnLetters = 3;
constexpr std::size_t kMaxRowDigits = 7;

// The last row and column of a sheet, where a whole-column or whole-row address ends.
constexpr std::int32_t kLastRow = 1048576;
constexpr std::int32_t kLastColumn = 16384;

// One end of an absolute address: a cell ("$B$3"), a whole column ("$B") or a whole row ("$3").
struct AddressEnd {
  enum class Kind { Cell, Column, Row } kind;
  std::int32_t column = 0;
  std::int32_t row = 0;
};

// Up to `limit` characters of `text` from `at` that `isPart` accepts, read as a number in `base`
// with `valueOf`; `at` moves past them.
template <typename IsPart, typename ValueOf>
std::int32_t takeNumber(std::string_view text, std::size_t& at, std::size_t limit, IsPart isPart,
                        std::int32_t base, ValueOf valueOf) {
  std::int32_t value = 0;
  const std::size_t start = at;
  while (at < text.size() && isPart(text[at]) && at - start < limit) {
    value = value * base + valueOf(text[at]);
    ++at;
  }
  return value;
}

// "$B$3", "$B" or "$3" from the front of `text`, which then views the rest.
std::optional<AddressEnd> takeAbsoluteEnd(std::string_view& text) {
  const auto isLetter = [](char c) { return c >= 'A' && c <= 'Z'; };
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  std::size_t at = 0;
  if (at >= text.size() || text[at] != '$') return std::nullopt;
  ++at;
  const std::size_t lettersStart = at;
  const std::int32_t column =
      takeNumber(text, at, kMaxColumnLetters, isLetter, 26, [](char c) { return c - 'A' + 1; });
  const bool hasColumn = at > lettersStart;
  if (hasColumn && (at >= text.size() || text[at] == ':')) {
    text.remove_prefix(at);
    return AddressEnd{AddressEnd::Kind::Column, column, 0};
  }
  if (hasColumn) {
    if (text[at] != '$') return std::nullopt;
    ++at;
  }
  const std::size_t digitsStart = at;
  const std::int32_t row =
      takeNumber(text, at, kMaxRowDigits, isDigit, 10, [](char c) { return c - '0'; });
  if (at == digitsStart || row < 1) return std::nullopt;
  text.remove_prefix(at);
  return AddressEnd{hasColumn ? AddressEnd::Kind::Cell : AddressEnd::Kind::Row, column, row};
}

// The area from `first` to `last`, both of one kind: whole columns reach over every row, whole
// rows over every column.
std::optional<TCellArea> areaBetween(const AddressEnd& first, const AddressEnd& last) {
  if (first.kind != last.kind) return std::nullopt;
  const bool wholeColumns = first.kind == AddressEnd::Kind::Column;
  const bool wholeRows = first.kind == AddressEnd::Kind::Row;
  return TCellArea{wholeRows ? 1 : std::min(first.column, last.column),
                   wholeColumns ? 1 : std::min(first.row, last.row),
                   wholeRows ? kLastColumn : std::max(first.column, last.column),
                   wholeColumns ? kLastRow : std::max(first.row, last.row)};
}

}  // namespace

std::optional<TCellArea> ParseAbsoluteAddress(std::string_view address) {
  std::string_view rest = address;
  const std::optional<AddressEnd> first = takeAbsoluteEnd(rest);
  if (!first) return std::nullopt;
  // A lone cell; whole columns and rows always come as a pair ("$B:$B", "$3:$3").
  if (rest.empty()) {
    if (first->kind != AddressEnd::Kind::Cell) return std::nullopt;
    return TCellArea{first->column, first->row, first->column, first->row};
  }
  if (rest.front() != ':') return std::nullopt;
  rest.remove_prefix(1);
  const std::optional<AddressEnd> last = takeAbsoluteEnd(rest);
  if (!last || !rest.empty()) return std::nullopt;
  return areaBetween(*first, *last);
}

std::string AbsoluteAddress(const TCellArea& area) {
  std::string address = "$";
  address += ColumnLetters(area.Left);
  address += '$';
  address += std::to_string(area.Top);
  if (area.Right != area.Left || area.Bottom != area.Top)
    address += ":$" + ColumnLetters(area.Right) + "$" + std::to_string(area.Bottom);
  return address;
}

std::optional<TCellArea> CommonArea(const TCellArea& a, const TCellArea& b) {
  TCellArea common{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
                   std::min(a.Bottom, b.Bottom)};
  if (common.Left > common.Right || common.Top > common.Bottom) return std::nullopt;
  return common;
}

std::string TableAddress(std::int32_t firstColumn, std::int32_t firstRow, std::int32_t column,
                         std::int32_t row) {
  std::string address = "$";
  address += ColumnLetters(firstColumn);
  address += '$';
  address += std::to_string(firstRow);
  address += ":$";
  address += ColumnLetters(column);
  address += '$';
  address += std::to_string(row);
  return address;
}

}  // namespace gw::automation
