// How far one character advances the pen in the text-extent model, in units of the text
// height: CJK and full-width characters 1.0, every other character 0.7. There are no font
// metrics on this platform, so these two figures stand for all fonts.
#pragma once

#include <string>
#include <string_view>

namespace gw::cad {

inline constexpr double kFullWidthAdvance = 1.0;
inline constexpr double kNarrowAdvance = 0.7;

// CJK ideographs, kana, hangul, CJK punctuation and the full-width forms. Inline: every
// character of every text extent asks, and nearly all of them are below the first range.
inline bool isFullWidth(char32_t c) {
  if (c < 0x1100) return false;
  return (c <= 0x115F) ||                 // hangul leading jamo
         (c >= 0x2E80 && c <= 0xA4CF) ||  // CJK radicals .. Yi, incl. ideographic space
         (c >= 0xAC00 && c <= 0xD7A3) ||  // hangul syllables
         (c >= 0xF900 && c <= 0xFAFF) ||  // CJK compatibility ideographs
         (c >= 0xFE30 && c <= 0xFE4F) ||  // CJK compatibility forms
         (c >= 0xFF00 && c <= 0xFF60) ||  // full-width forms
         (c >= 0xFFE0 && c <= 0xFFE6) ||  // full-width signs
         (c >= 0x20000 && c <= 0x3FFFD);  // supplementary ideographs
}

inline double advanceOf(char32_t c) {
  return isFullWidth(c) ? kFullWidthAdvance : kNarrowAdvance;
}

// The characters of an automation string (surrogate pairs joined; a lone surrogate stays as
// it is).
std::u32string codePoints(std::u16string_view text);
// The same into `out`, which keeps its room for the next text.
void codePoints(std::u16string_view text, std::u32string& out);

}  // namespace gw::cad
