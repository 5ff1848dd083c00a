// UTF-8 / UTF-16 conversion between the program's own texts and automation strings, and the
// code points of UTF-16 strings: the one place where surrogate pairs are made and taken apart.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace gw {

// Appends `codePoint` to `out`: one unit below U+10000, a surrogate pair above.
void appendCodePoint(std::u16string& out, char32_t codePoint);

// The code point that begins at `text[at]`, with `at` moved past it: a surrogate pair is joined
// into one; a lone surrogate is returned as it is (the caller decides what stands for it).
char32_t nextCodePoint(std::u16string_view text, std::size_t& at);

// Whether `unit` is half of a surrogate pair (or a lone surrogate).
constexpr bool isSurrogate(char32_t unit) {
  return unit >= 0xD800 && unit <= 0xDFFF;
}

// The value of a hexadecimal digit ("0" to "9", "a" to "f", "A" to "F"); -1 for any other
// character.
constexpr int hexDigitValue(char32_t c) {
  if (c >= U'0' && c <= U'9') return static_cast<int>(c - U'0');
  if (c >= U'a' && c <= U'f') return static_cast<int>(c - U'a' + 10);
  if (c >= U'A' && c <= U'F') return static_cast<int>(c - U'A' + 10);
  return -1;
}

// Ill-formed input becomes U+FFFD; neither function depends on the process locale.
std::u16string utf8ToUtf16(std::string_view utf8);
std::string utf16ToUtf8(std::u16string_view utf16);

}  // namespace gw
