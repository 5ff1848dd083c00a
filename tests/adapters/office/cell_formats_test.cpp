// The border lines, alignment and character formats the office bridge reports, from the values
// LibreOffice holds after reading a workbook (measured on the fixture office-formats.xlsx), against
// what the spreadsheet reports for the same workbook.
#include "adapters/office/cell_formats.h"
#include "platform/sheet_palette.h"

#include <gtest/gtest.h>

namespace gw::adapters::office {
namespace {

struct BorderCase {
  const char* workbookStyle;
  StoredBorderLine stored;
  ReportedBorder reported;
};

constexpr std::int32_t kAuto = -4105;

TEST(ReportBorder, EveryStyleOfAWorkbookReadsAsTheSpreadsheetReportsIt) {
  const BorderCase cases[] = {
      {"thin", {0xFF0000, stored_line::Solid, 26}, {1, 2, 3, 0x0000FF}},
      {"medium", {0xFF0000, stored_line::Solid, 62}, {1, -4138, 3, 0x0000FF}},
      {"thick", {0x0070C0, stored_line::Solid, 88}, {1, 4, 23, 0xC07000}},
      {"hair", {0x0000FF, stored_line::Solid, 2}, {1, 1, 5, 0xFF0000}},
      {"dashed", {0xFF0000, stored_line::FineDashed, 26}, {-4115, 2, 3, 0x0000FF}},
      {"mediumDashed", {0x008000, stored_line::Dashed, 62}, {-4115, -4138, 10, 0x008000}},
      {"dotted", {0x000000, stored_line::Dotted, 26}, {-4118, 2, kAuto, 0}},
      {"thin, automatic colour", {0xFFFFFFFF, stored_line::Solid, 26}, {1, 2, kAuto, 0}},
      {"double", {0x7030A0, stored_line::DoubleThin, 62}, {-4119, 4, 47, 0xA03070}},
      {"dashDot", {0x00B050, stored_line::DashDot, 26}, {4, 2, 50, 0x50B000}},
      {"mediumDashDot", {0xFF6600, stored_line::DashDot, 62}, {4, -4138, 46, 0x0066FF}},
      {"dashDotDot", {0xFFC000, stored_line::DashDotDot, 26}, {5, 2, 44, 0x00C0FF}},
      {"mediumDashDotDot", {0xFF00FF, stored_line::DashDotDot, 62}, {5, -4138, 7, 0xFF00FF}},
      {"slantDashDot", {0x002060, stored_line::FineDashed, 62}, {13, -4138, 49, 0x602000}},
      {"none", {0x000000, stored_line::None, 0}, {-4142, 2, -4142, 0}},
      {"none, width only", {0xFF0000, stored_line::Solid, 0}, {-4142, 2, -4142, 0}},
  };
  for (const BorderCase& c : cases) {
    SCOPED_TRACE(c.workbookStyle);
    EXPECT_EQ(reportBorder(c.stored), c.reported);
  }
}

TEST(NearestColorIndex, FindsThePaletteEntryAndTheNearestOne) {
  EXPECT_EQ(nearestColorIndex(0x000000), 1);
  EXPECT_EQ(nearestColorIndex(0xFFFFFF), 2);
  EXPECT_EQ(nearestColorIndex(0x333333), 56);
  EXPECT_EQ(nearestColorIndex(0xFE0101), 3);  // near red
  EXPECT_EQ(nearestColorIndex(0xFF00FF), 7);  // in the palette twice: the lower index
}

TEST(ReportAlignment, MapsLibreOfficeJustificationToTheSpreadsheetsCodes) {
  struct Case {
    std::int32_t justify, method, horizontal, vertical;
  };
  const Case cases[] = {
      {0, 0, 1, -4107},      // standard: general, bottom
      {1, 0, -4131, -4160},  // left / top
      {2, 0, -4108, -4108},  // centre
      {3, 0, -4152, -4107},  // right / bottom
      {4, 0, -4130, -4130},  // justified
      {4, 1, -4117, -4117},  // distributed
      {5, 0, 5, -4107},      // fill (horizontal only)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.justify * 10 + c.method);
    EXPECT_EQ(reportHorizontalAlignment(c.justify, c.method), c.horizontal);
    if (c.justify != 5) {
      EXPECT_EQ(reportVerticalAlignment(c.justify, c.method), c.vertical);
    }
  }
}

TEST(ReportCharacters, ScriptsFollowTheEscapementAndEveryUnderlineKindReads) {
  // A workbook's subscript comes in at -8 %, the office's own at -33 %, automatic at ±large.
  for (std::int16_t up :
       {std::int16_t{33}, std::int16_t{8}, std::int16_t{101}, std::int16_t{13999}}) {
    EXPECT_TRUE(reportSuperscript(up));
    EXPECT_FALSE(reportSubscript(up));
  }
  for (std::int16_t down :
       {std::int16_t{-8}, std::int16_t{-33}, std::int16_t{-101}, std::int16_t{-13999}}) {
    EXPECT_TRUE(reportSubscript(down));
    EXPECT_FALSE(reportSuperscript(down));
  }
  EXPECT_FALSE(reportSuperscript(0));
  EXPECT_FALSE(reportSubscript(0));
  EXPECT_EQ(reportUnderline(0), -4142);
  EXPECT_EQ(reportUnderline(1), 2);
  EXPECT_EQ(reportUnderline(2), -4119);
  EXPECT_EQ(reportUnderline(10), 2);  // wave, which the office's own Underline raises on
}

}  // namespace
}  // namespace gw::adapters::office
