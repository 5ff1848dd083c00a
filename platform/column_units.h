// Column widths and row heights: points, screen pixels (96 per inch) and the character units
// of ColumnWidth and of the workbook file, for the default 11 pt font whose widest digit is
// 7 pixels.
#pragma once

namespace gw {

inline constexpr double kPointsPerPixel = 0.75;
inline constexpr int kMaxDigitWidthPx = 7;
// Padding of a column: a column of width n characters is n·7 + 5 pixels wide.
inline constexpr int kColumnPaddingPx = 5;

inline constexpr double kDefaultColumnWidthPoints = 48.0;  // 64 px, 8.43 characters
inline constexpr double kDefaultRowHeightPoints = 15.0;
inline constexpr double kMaxRowHeightPoints = 409.5;
inline constexpr double kMaxColumnWidthCharacters = 255.0;

// Width of a column whose file width (<col width>) is `fileWidth`, in whole pixels:
// trunc(((256·w + trunc(128/7)) / 256) · 7).
int pixelsFromFileWidth(double fileWidth);
double pointsFromFileWidth(double fileWidth);
// The file width that gives a column of `pixels`: trunc(px / 7 · 256) / 256.
double fileWidthFromPixels(int pixels);
double fileWidthFromPoints(double points);

// ColumnWidth, the number of digit characters that fit: for a column of 12 pixels or more
// (px − 5) / 7, below that px / 12, rounded to hundredths (64 px → 8.43).
double charactersFromPoints(double points);
// The column width in points for a ColumnWidth of `characters` (10 → 75 px → 56.25 pt).
double pointsFromCharacters(double characters);

}  // namespace gw
