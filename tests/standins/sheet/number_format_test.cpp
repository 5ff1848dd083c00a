/*
 * Checks formatNumber, which renders a double through a number format code. The tables cover
 * built-in codes, digit placeholders and literals, sign sections, dates and times, fractions, the
 * 1904 date system and codes it does not handle, and displayText's handling of texts. Each row
 * pairs a code and a value with the exact text expected, and a failure prints both. Unsupported
 * codes fall back to General instead of failing.
 */
#include <gtest/gtest.h>

#include "platform/text.h"
#include "standins/sheet/number_display.h"
#include "standins/sheet/worksheet.h"

namespace gw::sheet {
namespace {

struct Formatted {
  const char16_t* code;
  double value;
  const char* text;
};

TEST(NumberFormat, BuiltInNumberCodes) {
  // "0" rounds half away from zero, so 2.5 gives 3 and -2.5 gives -3.
  const Formatted cases[] = {
      {u"0", 2.5, "3"},
      {u"0", -2.5, "-3"},
      {u"0", 0.4, "0"},
      {u"0", 1234.5, "1235"},
      {u"0.00", 2.675, "2.68"},  // 15 digits first, then half away from zero
      {u"0.00", 1.0, "1.00"},
      {u"0.00", -0.005, "-0.01"},
      {u"0.00", 0.001, "0.00"},
      {u"0.00", 0.996, "1.00"},
      {u"0.00", 1e20, "100000000000000000000.00"},
      {u"#,##0", 1234567.4, "1,234,567"},
      {u"#,##0", 999.5, "1,000"},
      {u"#,##0", 0.0, "0"},
      {u"#,##0", -1234.0, "-1,234"},
      {u"#,##0", 1e15, "1,000,000,000,000,000"},
      {u"#,##0.00", 1234.567, "1,234.57"},
      {u"#,##0.00", 0.5, "0.50"},
      {u"0%", 0.125, "13%"},
      {u"0.00%", 0.12345, "12.35%"},
      {u"0.00%", -0.5, "-50.00%"},
      {u"0.00E+00", 12345.0, "1.23E+04"},
      {u"0.00E+00", 0.000123, "1.23E-04"},
      {u"0.00E+00", 0.0, "0.00E+00"},
      {u"0.00E+00", 999900.0, "1.00E+06"},  // the carry moves the exponent
      {u"0.00E+00", -12345.0, "-1.23E+04"},
      {u"##0.0E+0", 12345.0, "12.3E+3"},
      {u"0.0E-00", 12345.0, "1.2E04"},
  };
  for (const Formatted& c : cases)
    EXPECT_EQ(utf16ToUtf8(formatNumber(c.value, c.code)), c.text)
        << utf16ToUtf8(c.code) << " " << c.value;
}

TEST(NumberFormat, PlaceholdersLiteralsAndScaling) {
  const Formatted cases[] = {
      {u"#", 0.0, ""},
      {u"#.##", 12.0, "12."},
      {u"0.0#", 1.5, "1.5"},
      {u"0.0#", 1.25, "1.25"},
      {u"0.0#", 1.0, "1.0"},
      {u"???.??", 1.5, "  1.5 "},
      {u".00", 12.5, "12.50"},
      {u"000-00-0000", 123456789.0, "123-45-6789"},
      {u"00000", 42.0, "00042"},
      {u"0,", 12345.0, "12"},
      {u"0.0,,", 1234567.0, "1.2"},
      {u"#,##0,", 1234567.0, "1,235"},
      {u"\\$0", 5.0, "$5"},
      {u"0 \"units\"", 3.0, "3 units"},
      {u"\"$\"#,##0_);(\"$\"#,##0)", 1234.0, "$1,234 "},
      {u"\"$\"#,##0_);(\"$\"#,##0)", -1234.0, "($1,234)"},
      {u"[$\u20ac-407] #,##0.00", 1234.5, "\u20ac 1,234.50"},
      {u"* #,##0", 7.0, "7"},
      {u"\"Total: \"General", 2.5, "Total: 2.5"},
  };
  for (const Formatted& c : cases)
    EXPECT_EQ(utf16ToUtf8(formatNumber(c.value, c.code)), c.text)
        << utf16ToUtf8(c.code) << " " << c.value;
}

TEST(NumberFormat, SectionsChooseByTheSignOfTheValue) {
  // With three sections, the second is used for negatives and the third for zero.
  const Formatted cases[] = {
      {u"0.00;(0.00);\"zero\"", 2.0, "2.00"},
      {u"0.00;(0.00);\"zero\"", -1.5, "(1.50)"},  // the negative section shows no sign
      {u"0.00;(0.00);\"zero\"", 0.0, "zero"},
      {u"0;-0", 0.0, "0"},  // two sections: zero takes the first
      {u"[Red]0;[Blue]-0", -3.0, "-3"},
      {u"[Red]0.0", -3.0, "-3.0"},  // one section: negatives get a minus
      {u"0;-0;;@", 0.0, ""},
  };
  for (const Formatted& c : cases)
    EXPECT_EQ(utf16ToUtf8(formatNumber(c.value, c.code)), c.text)
        << utf16ToUtf8(c.code) << " " << c.value;
}

TEST(NumberFormat, DatesAndTimes) {
  // Serials count days in the 1900 system, with 1 as 1/1/1900; serials below 0 or past 12/31/9999
  // fill with '#'. Times are fractions of a day: 0.75 is 6 PM, and 0.5 + 1/86400 is one second
  // past noon.
  const Formatted cases[] = {
      {u"m/d/yyyy", 44927.0, "1/1/2023"},
      {u"m/d/yyyy", 44927.99, "1/1/2023"},
      {u"m/d/yyyy", 1.0, "1/1/1900"},
      {u"m/d/yyyy", 0.0, "1/0/1900"},
      {u"m/d/yyyy", 59.0, "2/28/1900"},
      {u"m/d/yyyy", 60.0, "2/29/1900"},  // the 1900 system's fictitious leap day
      {u"m/d/yyyy", 61.0, "3/1/1900"},
      {u"m/d/yyyy", 2958465.0, "12/31/9999"},
      {u"m/d/yyyy", -1.0, "########"},
      {u"m/d/yyyy", 2958466.0, "########"},
      {u"d-mmm-yy", 44927.0, "1-Jan-23"},
      {u"dddd, mmmm d, yyyy", 44927.0, "Sunday, January 1, 2023"},
      {u"ddd dd/mm/yy", 61.0, "Thu 01/03/00"},
      {u"mmmmm", 44927.0, "J"},
      {u"h:mm AM/PM", 0.75, "6:00 PM"},
      {u"h:mm am/pm", 0.25, "6:00 am"},
      {u"hh:mm A/P", 0.0, "12:00 A"},
      {u"h:mm:ss", 0.5 + 1.0 / 86400.0, "12:00:01"},
      {u"h:mm:ss", 0.99999999, "0:00:00"},  // rounds into the next day
      {u"mm:ss", 2.0 / 1440.0, "02:00"},
      {u"m/d/yyyy h:mm", 44927.5, "1/1/2023 12:00"},
      {u"yyyy-mm-dd\\Thh:mm", 45000.25, "2023-03-15T06:00"},
  };
  for (const Formatted& c : cases)
    EXPECT_EQ(utf16ToUtf8(formatNumber(c.value, c.code)), c.text)
        << utf16ToUtf8(c.code) << " " << c.value;
}

TEST(NumberFormat, Fractions) {
  // "?" pads the numerator and the denominator with spaces. The denominator is the closest fit
  // with that many digits, unless a number after the slash fixes it, as in "?/4".
  const Formatted cases[] = {
      {u"# ?/?", 1.5, "1 1/2"},
      {u"# ?/?", 0.5, " 1/2"},   // a whole part of 0 shows nothing
      {u"# ?/?", 2.0, "2    "},  // no fraction: spaces in its place
      {u"# ?/?", 0.0, "0    "},
      {u"# ?/?", -1.25, "-1 1/4"},
      {u"# ?/?", 0.96, "1    "},  // the closest fraction is a whole one
      {u"# ?/?", 10.0 / 3.0, "3 1/3"},
      {u"# ?/?", 0.7, " 5/7"},  // the closest with a one-digit denominator (7/10 needs two)
      {u"# ?\?/?\?", 3.14159265358979, "3 14/99"},
      {u"# ?\?/?\?", 1.5, "1  1/2 "},  // numerator from the right, denominator from the left
      {u"# ?\?/?\?", 0.7, "  7/10"},
      {u"?/?", 1.5, "3/2"},
      {u"# ?/4", 1.3, "1 1/4"},  // a fixed denominator
      {u"# ?/8", 2.0, "2    "},
      {u"0/100", 0.25, "25/100"},
      {u"#,##0 ?/?", 12345.5, "12,345 1/2"},
      {u"0 ?/?;(0 ?/?)", -0.5, "(0 1/2)"},
      {u"# ?/?", 1e16, "1E+16"},  // too large for a fraction: General
      {u"0.0 ?/?", 1.5, "1.5"},   // a point beside a fraction: General
  };
  for (const Formatted& c : cases)
    EXPECT_EQ(utf16ToUtf8(formatNumber(c.value, c.code)), c.text)
        << utf16ToUtf8(c.code) << " " << c.value;
}

TEST(NumberFormat, The1904SystemCountsFromItsOwnEpoch) {
  EXPECT_EQ(formatNumber(0.0, u"m/d/yyyy", DateSystem::From1904), u"1/1/1904");
  EXPECT_EQ(formatNumber(43465.0, u"m/d/yyyy", DateSystem::From1904), u"1/1/2023");
  EXPECT_EQ(formatNumber(0.0, u"dddd", DateSystem::From1904), u"Friday");

  // The same serial shows 12/31/2018 in the 1900 system and 1/1/2023 in the 1904 system, a shift
  // of 1462 days (44927 − 43465).
  Worksheet sheet(u"Dates");
  sheet.setValue({1, 1}, 43465.0);
  sheet.setNumberFormat({1, 1}, u"m/d/yyyy");
  EXPECT_EQ(sheet.displayText({1, 1}), u"12/31/2018");
  sheet.setDateSystem(DateSystem::From1904);
  EXPECT_EQ(sheet.displayText({1, 1}), u"1/1/2023");
}

TEST(NumberFormat, CodesOutsideTheSetShowGeneral) {
  // Conditions, elapsed time, "@", [DBNum1] and calendar prefixes all show as General, and
  // "GENERAL" in capitals matches General.
  const Formatted cases[] = {
      {u"[>100]0;0.0", 5.0, "5"},  // conditions
      {u"[h]:mm", 1.5, "1.5"},     // elapsed time
      {u"@", 0.5, "0.5"},          // text format
      {u"GENERAL", 1.0 / 3.0, "0.333333333"},
      {u"[DBNum1]0", 12.0, "12"},
      {u"B2yyyy", 44927.0, "44927"},  // another calendar
  };
  for (const Formatted& c : cases)
    EXPECT_EQ(utf16ToUtf8(formatNumber(c.value, c.code)), c.text)
        << utf16ToUtf8(c.code) << " " << c.value;
}

TEST(NumberFormat, TextsGoThroughTheTextSection) {
  // A text uses only the fourth section: "@" puts the text in, and a fourth section without "@"
  // shows only its literal.
  EXPECT_EQ(displayText(CellValue{std::u16string(u"abc")}, u"0;-0;0;\"text: \"@"), u"text: abc");
  EXPECT_EQ(displayText(CellValue{std::u16string(u"abc")}, u"0;-0;0;\"n/a\""), u"n/a");
  EXPECT_EQ(displayText(CellValue{std::u16string(u"abc")}, u"\"[\"@\"]\""), u"[abc]");
  // A code with no text section shows the text unchanged.
  EXPECT_EQ(displayText(CellValue{std::u16string(u"abc")}, u"0.00"), u"abc");
  EXPECT_EQ(displayText(CellValue{std::u16string(u"abc")}, u"@"), u"abc");
  // A boolean ignores the number code.
  EXPECT_EQ(displayText(CellValue{true}, u"0.00"), u"TRUE");
}

}  // namespace
}  // namespace gw::sheet
