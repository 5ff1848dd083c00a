/*
 * Measures text in pixels and line heights in points for AutoFit. Each character gets a fixed
 * advance in font units, scaled to the font size and rounded per character. The widths of all the
 * pieces of a rich text are summed line by line, and the widest line is kept.
 */
#include "standins/sheet/text_metrics.h"

#include <algorithm>
#include <cmath>

#include "platform/text.h"

namespace gw::sheet {

namespace {

constexpr double kUnitsPerEm = 2048.0;
// A point is 96/72 pixels, so 0.75 points make one pixel.
constexpr double kPixelsPerPoint = 96.0 / 72.0;

bool isFullWidth(char32_t c) {
  return (c >= 0x1100 && c <= 0x115F) ||  // Hangul Jamo
         (c >= 0x2E80 && c <= 0x303E) ||  // CJK radicals, symbols and punctuation
         (c >= 0x3041 && c <= 0x33FF) ||  // kana, CJK compatibility
         (c >= 0x3400 && c <= 0x4DBF) ||  // CJK extension A
         (c >= 0x4E00 && c <= 0x9FFF) ||  // CJK unified ideographs
         (c >= 0xA000 && c <= 0xA4CF) ||  // Yi
         (c >= 0xAC00 && c <= 0xD7A3) ||  // Hangul syllables
         (c >= 0xF900 && c <= 0xFAFF) ||  // CJK compatibility ideographs
         (c >= 0xFE30 && c <= 0xFE4F) ||  // CJK compatibility forms
         (c >= 0xFF00 && c <= 0xFF60) ||  // full-width forms
         (c >= 0xFFE0 && c <= 0xFFE6) ||
         (c >= 0x20000 && c <= 0x3FFFD);  // CJK extensions B and beyond
}

int advanceUnits(char32_t c) {
  if (c >= U'0' && c <= U'9') return 1038;
  if (c == U' ') return 463;
  if (c >= U'a' && c <= U'z') return 934;
  if (c >= U'A' && c <= U'Z') return 1134;
  if (c > 0x20 && c < 0x7F) return 600;
  if (isFullWidth(c)) return 2048;
  return 1038;
}

}  // namespace

int characterWidthPx(char32_t character, double sizePoints) {
  double em = sizePoints * kPixelsPerPoint;
  // At 11 pt the em is 11·96/72 ≈ 14.67 px, so a digit is 1038·14.67/2048 ≈ 7.43, which rounds to
  // 7 px, and a full-width character is 2048 units, which rounds to 15 px.
  return static_cast<int>(std::lround(advanceUnits(character) * em / kUnitsPerEm));
}

int textWidthPx(const std::vector<RichTextPiece>& pieces) {
  int widest = 0;
  int line = 0;
  for (const RichTextPiece& piece : pieces) {
    const std::u16string& text = piece.text;
    // The loop has no step of its own: nextCodePoint moves i past the code point it reads.
    for (std::size_t i = 0; i < text.size();) {
      const char32_t c = nextCodePoint(text, i);
      if (c == U'\n') {
        widest = std::max(widest, line);
        line = 0;
        // A line break is never measured. The line so far is compared with the widest, and the
        // width starts again from 0 for the next line.
        continue;
      }
      // A carriage return takes no width, so "\r\n" ends a line just as "\n" does.
      if (c == U'\r') continue;
      line += characterWidthPx(c, piece.font.size);
    }
  }
  return std::max(widest, line);
}

double lineHeightPoints(double sizePoints) {
  // At 11 pt this is 11·15/11/0.75 = 20 px, or 15 pt; at 10 pt it is 18.18, rounded up to 19 px,
  // or 14.25 pt. The 1e-9 keeps a product that is meant to be whole from being pushed up a pixel
  // by floating-point noise.
  double pixels = std::ceil(sizePoints * 15.0 / 11.0 / 0.75 - 1e-9);
  return pixels * 0.75;
}

}  // namespace gw::sheet
