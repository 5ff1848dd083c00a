/*
 * Converts column numbers to A1 letters and builds and splices absolute range addresses such as
 * "$B$2:$D$5". ColumnLetters underlies the cell and table addresses; MergeColumnSpan reads the
 * column width of such an address back from its letters, and JoinRangeAddress puts the start of
 * one address before the end of another.
 */
#include "excel2cad/a1_address.h"

#include <algorithm>

namespace gw::excel2cad {

namespace {

constexpr std::size_t kAddressTailLimit = 20;

// The letters' value as a column number: A = 1, Z = 26, AA = 27.
std::uint32_t lettersValue(std::string_view letters) {
  std::uint32_t value = 0;
  for (char letter : letters) {
    // Each letter counts as its byte value less 64, so only capital letters give columns: "AB" is
    // 1 * 26 + 2 = 28.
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
  // Subtracting one before each digit gives letters without a zero: 28 gives n = 27, digit 1 'B',
  // n = 1; then n = 0, digit 0 'A'; reversed, "AB". Column 0 gives n = -1, the digit is lifted to
  // 25 and the result is "Z".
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

// Expects "$X$n:$Y$m": for "$B$2:$D$5" the left part "B$2" gives B = 2, the right part "D$5" gives
// D = 4, and the span is 4 - 2 + 1 = 3. An address without a colon spans one column.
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
  // The end part is what follows the merge address's colon, or the whole address without one, at
  // most 20 characters; it follows the table address up to and including its colon. Merge
  // "$B$2:$D$5" with table "$A$1:$C$3" gives "$A$1:$D$5".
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

}  // namespace gw::excel2cad
