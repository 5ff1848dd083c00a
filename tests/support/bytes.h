// Bytes as the format tests build them by hand.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gw::testing {

// A 32-bit integer, little-endian, as four bytes.
inline std::string le32(std::int32_t value) {
  auto u = static_cast<std::uint32_t>(value);
  return {static_cast<char>(u), static_cast<char>(u >> 8), static_cast<char>(u >> 16),
          static_cast<char>(u >> 24)};
}

inline std::vector<std::uint8_t> bytesOf(std::string_view s) {
  return {s.begin(), s.end()};
}

}  // namespace gw::testing
