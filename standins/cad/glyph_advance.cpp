/*
 * Turns UTF-16 automation strings into the code points that the advance model measures.
 */
#include "standins/cad/glyph_advance.h"

#include "platform/text.h"

namespace gw::cad {

std::u32string codePoints(std::u16string_view text) {
  std::u32string out;
  codePoints(text, out);
  return out;
}

void codePoints(std::u16string_view text, std::u32string& out) {
  out.clear();
  out.reserve(text.size());
  // nextCodePoint moves i forward itself, so the loop has no increment.
  for (std::size_t i = 0; i < text.size();) out.push_back(nextCodePoint(text, i));
}

}  // namespace gw::cad
