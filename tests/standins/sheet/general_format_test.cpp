/*
 * Checks formatGeneral, which turns a double into the text the General number format shows,
 * against pairs of value and expected text. It also checks displayText, which gives the text for
 * booleans, strings, errors and empty values. The notes in the table give the rule each row pins
 * down: how many significant digits are kept, when the exponent form begins and how rounding
 * carries.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/text.h"
#include "standins/sheet/number_display.h"

namespace gw::sheet {
namespace {

struct Shown {
  double value;
  const char* text;
};

TEST(GeneralFormat, ShowsNumbersAsTheSpreadsheetProgramDoes) {
  const Shown cases[] = {
      {0.0, "0"},
      {-0.0, "0"},
      {2.5, "2.5"},
      {-2.5, "-2.5"},
      {42.0, "42"},
      {1.0 / 3.0, "0.333333333"},
      {-1.0 / 3.0, "-0.333333333"},
      {2.0 / 3.0, "0.666666667"},
      {10.0 / 3.0, "3.333333333"},
      {123456.789, "123456.789"},
      {1234567.891234, "1234567.891"},  // 10 significant digits for exponents 0..9
      {0.1 + 0.2, "0.3"},               // 15 significant digits first
      {99999999999.0, "99999999999"},   // integers below 1e11 keep every digit
      {-99999999999.0, "-99999999999"},
      {100000000000.0, "1E+11"},
      {123456789012.0, "1.23457E+11"},
      {123455500000.0, "1.23456E+11"},  // half away from zero
      {1e15, "1E+15"},
      {1.5e300, "1.5E+300"},
      {0.0001, "0.0001"},
      {0.000123456789, "0.000123457"},  // exponent -4 keeps 6 digits
      {0.00001, "1E-05"},
      {0.0000123456, "1.23456E-05"},
      {-0.00001, "-1E-05"},
      {1e-300, "1E-300"},
      {9999999999.5, "10000000000"},  // rounding carries into an 11th digit
      {0.09999999999, "0.1"},
      {0.12345678949, "0.123456789"},
      {0.1234567895, "0.12345679"},  // the dropped 5 rounds up, trailing 0 goes
      {2.675, "2.675"},
      {1234567890.5, "1234567891"},
  };
  // Each failure prints its value, so the broken row can be found.
  for (const auto& c : cases) {
    EXPECT_EQ(utf16ToUtf8(formatGeneral(c.value)), c.text) << c.value;
  }
}

TEST(GeneralFormat, DisplayedTextOfEveryKindOfValue) {
  // An empty value shows nothing.
  EXPECT_EQ(displayText(CellValue{}, kGeneralFormat), u"");
  EXPECT_EQ(displayText(CellValue{true}, kGeneralFormat), u"TRUE");
  EXPECT_EQ(displayText(CellValue{false}, kGeneralFormat), u"FALSE");
  EXPECT_EQ(displayText(CellValue{std::u16string(u"001")}, kGeneralFormat), u"001");
  EXPECT_EQ(displayText(CellValue{CellError{u"#N/A"}}, kGeneralFormat), u"#N/A");
  // The "@" code shows a number as General would.
  EXPECT_EQ(displayText(CellValue{0.5}, u"@"), u"0.5");
}

}  // namespace
}  // namespace gw::sheet
