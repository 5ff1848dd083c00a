#include "standins/cad/dxf/handle.h"

#include <charconv>

#include "standins/cad/dxf/tag.h"

namespace gw::cad::dxf {

std::optional<std::uint64_t> parseHandle(std::string_view text) {
  std::string_view s = trimBlanks(text);
  if (s.empty() || s.size() > 16) return std::nullopt;
  std::uint64_t v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, 16);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

std::string formatHandle(std::uint64_t handle) {
  char buf[17];
  std::string out(buf, std::to_chars(buf, buf + sizeof buf, handle, 16).ptr);
  for (char& c : out) {
    if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

}  // namespace gw::cad::dxf
