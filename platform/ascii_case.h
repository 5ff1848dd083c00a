// Name comparison without regard to letter case, as names and identifiers are looked up in an
// options file: only the ASCII letters fold, so the result never depends on the locale.
#pragma once

#include <cstddef>
#include <string_view>

namespace gw {

template <typename Char>
constexpr Char foldAscii(Char c) {
  return c >= Char('A') && c <= Char('Z') ? static_cast<Char>(c - Char('A') + Char('a')) : c;
}

// Names mostly come written as they are asked for: only characters that differ are folded.
template <typename Char>
constexpr bool equalIgnoringAsciiCase(std::basic_string_view<Char> a,
                                      std::basic_string_view<Char> b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i] && foldAscii(a[i]) != foldAscii(b[i])) return false;
  return true;
}

}  // namespace gw
