// How far one character advances the pen in the text-extent model, in units of the text
// height: CJK and full-width characters 1.0, every other character 0.7. There are no font
// metrics on this platform, so these two figures stand for all fonts.
#pragma once

#include <string>
#include <string_view>

namespace gw::cad {

inline constexpr double kFullWidthAdvance = 1.0;
inline constexpr double kNarrowAdvance = 0.7;

// CJK ideographs, kana, hangul, CJK punctuation and the full-width forms.
bool isFullWidth(char32_t c);
double advanceOf(char32_t c);

// The characters of an automation string (surrogate pairs joined; a lone surrogate stays as
// it is).
std::u32string codePoints(std::u16string_view text);
// The same into `out`, which keeps its room for the next text.
void codePoints(std::u16string_view text, std::u32string& out);

}  // namespace gw::cad
