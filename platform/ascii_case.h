// Name comparison without regard to letter case, as names and identifiers are looked up in an
// options file: only the ASCII letters fold, so the result never depends on the locale.
#pragma once

#include <algorithm>
#include <string_view>

namespace gw {

template <typename Char>
constexpr Char foldAscii(Char c) {
  return c >= Char('A') && c <= Char('Z') ? static_cast<Char>(c - Char('A') + Char('a')) : c;
}

template <typename Char>
constexpr bool equalIgnoringAsciiCase(std::basic_string_view<Char> a,
                                      std::basic_string_view<Char> b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](Char x, Char y) {
           return foldAscii(x) == foldAscii(y);
         });
}

}  // namespace gw
