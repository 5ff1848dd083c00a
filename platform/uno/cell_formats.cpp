/*
 * Translates the office's stored cell formatting into the spreadsheet automation's codes. A border
 * line's style, width and colour become a line style, weight, colour index and red-in-low-byte
 * colour. The office's justification and underline numbers become alignment and underline
 * constants.
 */
#include "platform/uno/cell_formats.h"

#include <array>

namespace gw::office {

namespace {

// The spreadsheet's codes.
constexpr std::int32_t xlLineStyleNone = -4142;
constexpr std::int32_t xlContinuous = 1;
constexpr std::int32_t xlDash = -4115;
constexpr std::int32_t xlDot = -4118;
constexpr std::int32_t xlDouble = -4119;
constexpr std::int32_t xlDashDot = 4;
constexpr std::int32_t xlDashDotDot = 5;
constexpr std::int32_t xlSlantDashDot = 13;

constexpr std::int32_t xlHairline = 1;
constexpr std::int32_t xlThin = 2;
constexpr std::int32_t xlMedium = -4138;
constexpr std::int32_t xlThick = 4;

constexpr std::int32_t xlColorIndexAutomatic = -4105;
constexpr std::int32_t xlColorIndexNone = -4142;

constexpr std::int32_t xlGeneral = 1;
constexpr std::int32_t xlLeft = -4131;
constexpr std::int32_t xlCenter = -4108;
constexpr std::int32_t xlRight = -4152;
constexpr std::int32_t xlFill = 5;
constexpr std::int32_t xlJustify = -4130;
constexpr std::int32_t xlDistributed = -4117;
constexpr std::int32_t xlTop = -4160;
constexpr std::int32_t xlBottom = -4107;

constexpr std::int32_t xlUnderlineStyleNone = -4142;
constexpr std::int32_t xlUnderlineStyleSingle = 2;
constexpr std::int32_t xlUnderlineStyleDouble = -4119;

// Widths between the four a workbook's lines come in with (2, 26, 62, 88 hundredths of a mm).
std::int32_t weightOfWidth(std::uint32_t width) {
  // The cut-offs are the midpoints between the four widths: 14 between 2 and 26, 44 between 26 and
  // 62, 75 between 62 and 88. A width of 30 reports thin.
  if (width < 14) return xlHairline;
  if (width < 44) return xlThin;
  if (width < 75) return xlMedium;
  return xlThick;
}

constexpr std::array<std::uint32_t, 56> kPalette = {
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF,  // 1..8
    0x800000, 0x008000, 0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080,  // 9..16
    0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF, 0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF,  // 17..24
    0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000, 0x008080, 0x0000FF,  // 25..32
    0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,  // 33..40
    0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696,  // 41..48
    0x003366, 0x339966, 0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333,  // 49..56
};

std::int32_t channel(std::uint32_t rgb, int shift) {
  return static_cast<std::int32_t>((rgb >> shift) & 0xFF);
}

}  // namespace

// Sums squared differences over the three channels. The strict less-than keeps the lowest index
// among equally near entries, and 64-bit sums leave ample room for the largest, 195075.
std::int32_t nearestColorIndex(std::uint32_t rgb) {
  std::int32_t best = 1;
  std::int64_t bestDistance = -1;
  for (std::size_t i = 0; i < kPalette.size(); ++i) {
    std::int64_t distance = 0;
    for (int shift : {16, 8, 0}) {
      const std::int64_t d = channel(rgb, shift) - channel(kPalette[i], shift);
      distance += d * d;
    }
    if (bestDistance < 0 || distance < bestDistance) {
      best = static_cast<std::int32_t>(i + 1);
      bestDistance = distance;
    }
  }
  return best;
}

ReportedBorder reportBorder(const StoredBorderLine& line) {
  // A line with no style or zero width reports no line, with weight thin and colour index none,
  // whatever its colour.
  if (line.style == stored_line::None || line.width == 0)
    return {xlLineStyleNone, xlThin, xlColorIndexNone, 0};
  const std::int32_t weight = weightOfWidth(line.width);
  std::int32_t style = xlContinuous;
  std::int32_t reportedWeight = weight;
  switch (line.style) {
    case stored_line::Dotted:
      style = xlDot;
      break;
    case stored_line::Dashed:
      style = xlDash;
      break;
    case stored_line::FineDashed:
      // A fine dash reports as slanted dash-dot only at medium or thick weight; at thinner weights
      // it is a plain dash.
      style = weight == xlMedium || weight == xlThick ? xlSlantDashDot : xlDash;
      break;
    case stored_line::DashDot:
      style = xlDashDot;
      break;
    case stored_line::DashDotDot:
      style = xlDashDotDot;
      break;
    default:
      // Double, thin double and every style from thin-thick small gap through thick-thin large gap
      // count as double. Any other unlisted style stays continuous at its computed weight.
      if (line.style == stored_line::Double || line.style == stored_line::DoubleThin ||
          (line.style >= stored_line::ThinThickSmallGap &&
           line.style <= stored_line::ThickThinLargeGap)) {
        style = xlDouble;
        reportedWeight = xlThick;  // a double line is as heavy as a thick one
      }
      break;
  }
  const std::uint32_t rgb = line.color & 0xFFFFFF;
  // Black and the all-ones value both report the automatic colour index, with colour 0.
  if (rgb == 0 || line.color == 0xFFFFFFFF)
    return {style, reportedWeight, xlColorIndexAutomatic, 0};
  // LibreOffice keeps 0xRRGGBB; the spreadsheet's Color has red in the low byte.
  const auto bgr = static_cast<std::int32_t>(((rgb & 0xFF) << 16) | (rgb & 0xFF00) | (rgb >> 16));
  // The index is searched on the RRGGBB value, while the last field carries the swapped one:
  // 0x123456 goes out as 0x563412.
  return {style, reportedWeight, nearestColorIndex(rgb), bgr};
}

std::int32_t reportHorizontalAlignment(std::int32_t horiJustify, std::int32_t method) {
  // Only codes 1 to 5 map to an alignment; 0 and any other code report general. For code 4, method
  // 1 reports distributed and any other method reports justify.
  switch (horiJustify) {
    case 1:
      return xlLeft;
    case 2:
      return xlCenter;
    case 3:
      return xlRight;
    case 4:
      return method == 1 ? xlDistributed : xlJustify;
    case 5:
      return xlFill;
    default:
      return xlGeneral;
  }
}

std::int32_t reportVerticalAlignment(std::int32_t vertJustify, std::int32_t method) {
  // Code 3 and every unlisted code report bottom. Code 4 splits on the method as in the horizontal
  // case.
  switch (vertJustify) {
    case 1:
      return xlTop;
    case 2:
      return xlCenter;
    case 4:
      return method == 1 ? xlDistributed : xlJustify;
    default:
      return xlBottom;  // the standard setting places text at the bottom
  }
}

std::int32_t reportUnderline(std::int16_t fontUnderline) {
  // Any underline code other than 0 and 2 reports single.
  switch (fontUnderline) {
    case 0:
      return xlUnderlineStyleNone;
    case 2:
      return xlUnderlineStyleDouble;
    default:
      return xlUnderlineStyleSingle;
  }
}

}  // namespace gw::office
