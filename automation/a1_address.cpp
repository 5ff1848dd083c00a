#include "automation/a1_address.h"

#include <algorithm>

namespace gw {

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

// "$B$3" from the front of `text`, which then views the rest.
std::optional<std::pair<std::int32_t, std::int32_t>> takeAbsoluteCell(std::string_view& text) {
  std::size_t at = 0;
  if (at >= text.size() || text[at] != '$') return std::nullopt;
  ++at;
  std::int32_t column = 0;
  const std::size_t lettersStart = at;
  while (at < text.size() && text[at] >= 'A' && text[at] <= 'Z' &&
         at - lettersStart < kMaxColumnLetters) {
    column = column * 26 + (text[at] - 'A' + 1);
    ++at;
  }
  if (at == lettersStart || at >= text.size() || text[at] != '$') return std::nullopt;
  ++at;
  std::int32_t row = 0;
  const std::size_t digitsStart = at;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9' &&
         at - digitsStart < kMaxRowDigits) {
    row = row * 10 + (text[at] - '0');
    ++at;
  }
  if (at == digitsStart || row < 1) return std::nullopt;
  text.remove_prefix(at);
  return std::pair{column, row};
}

}  // namespace

std::optional<TCellArea> ParseAbsoluteAddress(std::string_view address) {
  std::string_view rest = address;
  auto first = takeAbsoluteCell(rest);
  if (!first) return std::nullopt;
  auto last = first;
  if (!rest.empty()) {
    if (rest.front() != ':') return std::nullopt;
    rest.remove_prefix(1);
    last = takeAbsoluteCell(rest);
    if (!last || !rest.empty()) return std::nullopt;
  }
  return TCellArea{std::min(first->first, last->first), std::min(first->second, last->second),
                   std::max(first->first, last->first), std::max(first->second, last->second)};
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

}  // namespace gw
