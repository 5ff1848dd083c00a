/*
 * Checks ShownValueOf, which decides how a drawn text must be written so that the cell shows
 * exactly that text. kEntry, a default ShownValue, means the text is entered as it is.
 * Kind::Number carries the value plus a number format that reproduces the digits as drawn. kText
 * carries the "@" format for strings the spreadsheet would otherwise turn into something else.
 */
#include "cad2excel/shown_value.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/text.h"

namespace gw::cad2excel {
namespace {

using Kind = ShownValue::Kind;

struct ShownCase {
  std::u16string text;
  ShownValue expected;
};

// Lets gtest name a failing case by its text, converted to UTF-8.
void PrintTo(const ShownCase& c, std::ostream* os) {
  *os << utf16ToUtf8(c.text);
}

class ShownValues : public ::testing::TestWithParam<ShownCase> {};

TEST_P(ShownValues, KeepWhatTheCellShows) {
  EXPECT_EQ(ShownValueOf(GetParam().text, false), GetParam().expected);
}

// Expected result for texts the General format already shows as drawn.
const ShownValue kEntry{};
const ShownValue kText{Kind::Text, 0.0, u"@"};

// Leading zeros, the sixteen-digit number, dates, times, fractions, signs, currency, formulas and
// stray spaces or points all need the text format. The twelve-digit number still goes in as a
// number with format "0".
INSTANTIATE_TEST_SUITE_P(
    Texts, ShownValues,
    ::testing::Values(
        // General shows these as drawn.
        ShownCase{u"12", kEntry}, ShownCase{u"-5", kEntry}, ShownCase{u"6.5", kEntry},
        ShownCase{u"0.25", kEntry}, ShownCase{u"0", kEntry}, ShownCase{u"Bolt M12", kEntry},
        ShownCase{u"钢筋", kEntry}, ShownCase{u"", kEntry}, ShownCase{u"Item 12", kEntry},
        ShownCase{u"Mark", kEntry},
        // Numbers that need a format to look as drawn.
        ShownCase{u"12.00", {Kind::Number, 12.0, u"0.00"}},
        ShownCase{u"-0.50", {Kind::Number, -0.5, u"0.00"}},
        ShownCase{u"1,520", {Kind::Number, 1520.0, u"#,##0"}},
        ShownCase{u"12,345,678.90", {Kind::Number, 12345678.9, u"#,##0.00"}},
        ShownCase{u"3%", {Kind::Number, 0.03, u"0%"}},
        ShownCase{u"12.5%", {Kind::Number, 0.125, u"0.0%"}},
        ShownCase{u"123456789012", {Kind::Number, 123456789012.0, u"0"}},
        // Texts the spreadsheet would change.
        ShownCase{u"010101001001", kText}, ShownCase{u"007", kText},
        ShownCase{u"1234567890123456", kText}, ShownCase{u"-0", kText}, ShownCase{u"1,52", kText},
        ShownCase{u"1/2", kText}, ShownCase{u"3-4", kText}, ShownCase{u"2024-01-05", kText},
        ShownCase{u"12:30", kText}, ShownCase{u"Mar-3", kText}, ShownCase{u"march 2024", kText},
        ShownCase{u"+4", kText}, ShownCase{u".5", kText}, ShownCase{u"1e3", kText},
        ShownCase{u"$5", kText}, ShownCase{u"¥1,200", kText}, ShownCase{u"(5)", kText},
        ShownCase{u"=A1", kText}, ShownCase{u"true", kText}, ShownCase{u" 12", kText},
        ShownCase{u"12.", kText}));

// The second argument marks a text with formatting runs. With runs, "12.00" is forced to text,
// while "m2" stays a plain entry.
TEST(ShownValues, ATextWithRunsIsNeverANumber) {
  EXPECT_EQ(ShownValueOf(u"12.00", true), kText);
  EXPECT_EQ(ShownValueOf(u"m2", true), kEntry);
}

}  // namespace
}  // namespace gw::cad2excel
