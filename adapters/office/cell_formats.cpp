/*
 * Turns what LibreOffice stores for a cell into the numbers the spreadsheet's object model
 * reports. reportBorder rules out absent lines first. It then takes a weight from the width, a
 * style that can depend on that weight, and a colour. The alignment and underline functions are
 * switches that send unlisted values to a default.
 */
#include "adapters/office/cell_formats.h"

#include "platform/excel_constants.h"
#include "platform/sheet_palette.h"

namespace gw::adapters::office {

namespace {

// Widths between the four a workbook's lines come in with (2, 26, 62, 88 hundredths of a mm).
std::int32_t weightOfWidth(std::uint32_t width) {
  // Each cut-off lies midway between neighbouring widths, e.g. (26 + 62) / 2 = 44, so width 40
  // reads thin and 50 medium.
  if (width < 14) return xlHairline;
  if (width < 44) return xlThin;
  if (width < 75) return xlMedium;
  return xlThick;
}

}  // namespace

ReportedBorder reportBorder(const StoredBorderLine& line) {
  // A zero width counts as no line whatever its stored style or colour.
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
      // A width of 62 gives medium, so this reports slant dash-dot; at 26 it is a plain dash.
      style = weight == xlMedium || weight == xlThick ? xlSlantDashDot : xlDash;
      break;
    case stored_line::DashDot:
      style = xlDashDot;
      break;
    case stored_line::DashDotDot:
      style = xlDashDotDot;
      break;
    default:
      // Solid and any unlisted style keep the continuous style and the width's weight.
      if (line.style == stored_line::Double || line.style == stored_line::DoubleThin ||
          (line.style >= stored_line::ThinThickSmallGap &&
           line.style <= stored_line::ThickThinLargeGap)) {
        style = xlDouble;
        reportedWeight = xlThick;  // a double line is as heavy as a thick one
      }
      break;
  }
  const std::uint32_t rgb = line.color & 0xFFFFFF;
  // Black with any high byte, or all bits set, reads as automatic.
  if (rgb == 0 || line.color == 0xFFFFFFFF)
    return {style, reportedWeight, xlColorIndexAutomatic, 0};
  // LibreOffice keeps 0xRRGGBB; the spreadsheet's Color has red in the low byte.
  const auto bgr = static_cast<std::int32_t>(swapRedAndBlue(rgb));
  return {style, reportedWeight, nearestColorIndex(rgb), bgr};
}

std::int32_t reportHorizontalAlignment(std::int32_t horiJustify, std::int32_t method) {
  switch (horiJustify) {
    case 1:
      return xlLeft;
    case 2:
      return xlCenter;
    case 3:
      return xlRight;
    case 4:
      // Method 1 distributes, so (4, 1) reports distributed and (4, 0) justify.
      return method == 1 ? xlDistributed : xlJustify;
    case 5:
      return xlFill;
    default:
      return xlGeneral;
  }
}

std::int32_t reportVerticalAlignment(std::int32_t vertJustify, std::int32_t method) {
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
  switch (fontUnderline) {
    case 0:
      return xlUnderlineStyleNone;
    case 2:
      return xlUnderlineStyleDouble;
    default:
      return xlUnderlineStyleSingle;
  }
}

}  // namespace gw::adapters::office
