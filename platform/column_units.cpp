/*
 * Converts column widths between points, whole pixels, the file's width units and ColumnWidth
 * characters, always rounding through whole pixels. Points become pixels by rounding at 0.75 pt
 * per pixel.
 */
#include "platform/column_units.h"

#include <cmath>

namespace gw {

namespace {

int pixelsFromPoints(double points) {
  return static_cast<int>(std::lround(points / kPointsPerPixel));
}

// Narrow columns (under one character plus padding) scale linearly: 12 px is one character.
constexpr int kNarrowColumnPx = kMaxDigitWidthPx + kColumnPaddingPx;

}  // namespace

int pixelsFromFileWidth(double fileWidth) {
  // padding is trunc(128/7) = 18. Take 64 px: fileWidthFromPixels gives trunc(64/7·256)/256 =
  // 2340/256 = 9.140625. Going back gives trunc((2340 + 18)/256·7) = trunc(64.48) = 64 px.
  double padding = std::trunc(128.0 / kMaxDigitWidthPx);
  return static_cast<int>(std::trunc((256.0 * fileWidth + padding) / 256.0 * kMaxDigitWidthPx));
}

double pointsFromFileWidth(double fileWidth) {
  return pixelsFromFileWidth(fileWidth) * kPointsPerPixel;
}

double fileWidthFromPixels(int pixels) {
  return std::trunc(static_cast<double>(pixels) / kMaxDigitWidthPx * 256.0) / 256.0;
}

double fileWidthFromPoints(double points) {
  return fileWidthFromPixels(pixelsFromPoints(points));
}

double charactersFromPoints(double points) {
  int px = pixelsFromPoints(points);
  double characters = px >= kNarrowColumnPx
                          ? static_cast<double>(px - kColumnPaddingPx) / kMaxDigitWidthPx
                          : static_cast<double>(px) / kNarrowColumnPx;
  return std::round(characters * 100.0) / 100.0;
}

double pointsFromCharacters(double characters) {
  if (characters <= 0) return 0.0;
  // Below one character the width scales linearly over 12 px: 0.5 characters gives round(6) = 6 px
  // = 4.5 pt.
  if (characters < 1) return std::round(characters * kNarrowColumnPx) * kPointsPerPixel;
  double fileWidth =
      std::trunc((characters * kMaxDigitWidthPx + kColumnPaddingPx) / kMaxDigitWidthPx * 256.0) /
      256.0;
  return pointsFromFileWidth(fileWidth);
}

}  // namespace gw
