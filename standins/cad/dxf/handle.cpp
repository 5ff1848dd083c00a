/*
 * Converts handles between numbers and upper-case hex text, with formatHandle going through
 * writeHandle.
 */
#include "standins/cad/dxf/handle.h"

#include <charconv>

#include "standins/cad/dxf/tag.h"

namespace gw::cad::dxf {

std::optional<std::uint64_t> parseHandle(std::string_view text) {
  std::string_view s = trimBlanks(text);
  if (s.empty() || s.size() > 16) return std::nullopt;
  std::uint64_t v = 0;
  // Base 16 accepts either case. For "0x1F", parsing stops at the x, and the end check refuses it.
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, 16);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

std::string formatHandle(std::uint64_t handle) {
  char digits[kHandleTextRoom];
  return std::string(digits, writeHandle(digits, handle));
}

char* writeHandle(char* at, std::uint64_t handle) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  // The digits from the last one back, then moved to the front.
  char reversed[kHandleTextRoom];
  std::size_t count = 0;
  // The loop is do-while so that 0 still gives "0". For 31, the digits come out as F and then 1,
  // which are reversed to "1F".
  do {
    reversed[count++] = kHex[handle & 0xF];
    handle >>= 4;
  } while (handle != 0);
  for (std::size_t i = 0; i < count; ++i) at[i] = reversed[count - 1 - i];
  return at + count;
}

}  // namespace gw::cad::dxf
