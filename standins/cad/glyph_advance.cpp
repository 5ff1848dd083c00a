#include "standins/cad/glyph_advance.h"

#include "platform/text.h"

namespace gw::cad {

bool isFullWidth(char32_t c) {
  return (c >= 0x1100 && c <= 0x115F) ||  // hangul leading jamo
         (c >= 0x2E80 && c <= 0xA4CF) ||  // CJK radicals .. Yi, incl. ideographic space
         (c >= 0xAC00 && c <= 0xD7A3) ||  // hangul syllables
         (c >= 0xF900 && c <= 0xFAFF) ||  // CJK compatibility ideographs
         (c >= 0xFE30 && c <= 0xFE4F) ||  // CJK compatibility forms
         (c >= 0xFF00 && c <= 0xFF60) ||  // full-width forms
         (c >= 0xFFE0 && c <= 0xFFE6) ||  // full-width signs
         (c >= 0x20000 && c <= 0x3FFFD);  // supplementary ideographs
}

double advanceOf(char32_t c) {
  return isFullWidth(c) ? kFullWidthAdvance : kNarrowAdvance;
}

std::u32string codePoints(std::u16string_view text) {
  std::u32string out;
  codePoints(text, out);
  return out;
}

void codePoints(std::u16string_view text, std::u32string& out) {
  out.clear();
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) out.push_back(nextCodePoint(text, i));
}

}  // namespace gw::cad
