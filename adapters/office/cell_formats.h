// A cell's border lines, horizontal and vertical alignment, character positions above or below
// the line and underline, as the spreadsheet's object model reports them, computed from what
// LibreOffice stores for the cell. LibreOffice's own answers to these members differ from the
// desktop spreadsheet's (every edge reads as a continuous line, weights and alignment read wrong,
// subscripts imported from a workbook read as plain), so the bridge answers them from here.
#pragma once

#include <cstdint>

namespace gw::adapters::office {

// One border line as LibreOffice keeps it (its BorderLine2): colour as 0xRRGGBB, one of its line
// styles, and the line's width in 1/100 mm.
struct StoredBorderLine {
  std::uint32_t color = 0;
  std::int16_t style = 0;
  std::uint32_t width = 0;
};

// LibreOffice's line styles (table::BorderLineStyle) that the mapping tells apart.
namespace stored_line {
inline constexpr std::int16_t Solid = 0;
inline constexpr std::int16_t Dotted = 1;
inline constexpr std::int16_t Dashed = 2;
inline constexpr std::int16_t Double = 3;
inline constexpr std::int16_t ThinThickSmallGap = 4;
inline constexpr std::int16_t ThickThinLargeGap = 9;
inline constexpr std::int16_t FineDashed = 14;
inline constexpr std::int16_t DoubleThin = 15;
inline constexpr std::int16_t DashDot = 16;
inline constexpr std::int16_t DashDotDot = 17;
inline constexpr std::int16_t None = 0x7FFF;
}  // namespace stored_line

// What Borders(i).LineStyle, .Weight, .ColorIndex and .Color report for a line; Color as the
// spreadsheet gives it, 0xBBGGRR (red in the low byte).
struct ReportedBorder {
  std::int32_t lineStyle = 0;
  std::int32_t weight = 0;
  std::int32_t colorIndex = 0;
  std::int32_t color = 0;
  bool operator==(const ReportedBorder&) const = default;
};

// The spreadsheet's line style, weight and colour index of a stored line. The weight follows
// the width a workbook's hair, thin, medium and thick lines get when LibreOffice reads them
// (about 0.05, 0.26, 0.62 and 0.88 mm); a fine dashed line of medium width is how a slanted
// dash-dot line comes in. Black reads as the automatic colour: LibreOffice stores automatic
// lines as black and cannot tell the two apart, and automatic is what a line left at its
// default colour reports, and its Color is black as the spreadsheet gives an automatic line's.
// No line reads as style none with no colour index and Color black.
ReportedBorder reportBorder(const StoredBorderLine& line);

// LibreOffice's horizontal (table::CellHoriJustify) and vertical (table::CellVertJustify2)
// alignment and their justification method (table::CellJustifyMethod: 1 distributes).
std::int32_t reportHorizontalAlignment(std::int32_t horiJustify, std::int32_t method);
std::int32_t reportVerticalAlignment(std::int32_t vertJustify, std::int32_t method);

// Font.Superscript / Subscript of characters raised or lowered by `escapement` percent
// (LibreOffice's CharEscapement; the automatic settings are large positive or negative values).
inline bool reportSuperscript(std::int16_t escapement) {
  return escapement > 0;
}
inline bool reportSubscript(std::int16_t escapement) {
  return escapement < 0;
}

// Font.Underline of LibreOffice's CharUnderline (awt::FontUnderline): none, single, double;
// every other kind of line (dotted, wave, bold …) reads as single.
std::int32_t reportUnderline(std::int16_t fontUnderline);

}  // namespace gw::adapters::office
