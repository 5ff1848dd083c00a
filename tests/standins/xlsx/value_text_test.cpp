/*
 * Tests the XLSX text conversions: underscore escapes decoded into and encoded from UTF-16, number
 * text that reads back to the same double, bounded index and boolean parsing, and ISO date strings
 * turned into day serials.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/text.h"
#include "standins/sheet/xlsx/value_text.h"

namespace gw::sheet::xlsx {
namespace {

TEST(XlsxValueText, EscapesDecodeToUtf16Units) {
  struct Case {
    const char* file;
    std::u16string text;
  };
  // Escapes with no closing underscore or with non-hex digits stay literal, "_x005F_" yields one
  // underscore so the text after it is not decoded, and two escaped surrogate halves join into one
  // code point.
  for (const Case& c :
       {Case{"plain", u"plain"}, Case{"a_x000D_b", u"a\rb"}, Case{"tab_x0009_", u"tab\t"},
        Case{"_x005F_x0041_", u"_x0041_"}, Case{"_x0041", u"_x0041"}, Case{"_xZZZZ_", u"_xZZZZ_"},
        Case{"_xd83d__xde00_", u"\U0001F600"}, Case{"中文_x000a_", u"中文\n"}}) {
    EXPECT_EQ(decodeText(c.file), c.text) << c.file;
  }
}

TEST(XlsxValueText, EncodingRoundTripsWhatXmlCannotCarry) {
  for (std::u16string text :
       {std::u16string(u"a\rb"), std::u16string(u"\x01\x1f"), std::u16string(u"_x0041_ stays text"),
        std::u16string(u"x\ny\tz"), std::u16string(u"\uFFFE"), std::u16string(u"表格 Ω")}) {
    std::string file = encodeText(text);
    for (char ch : file) {
      unsigned char u = static_cast<unsigned char>(ch);
      // Every encoded byte must be printable, a tab or a newline, so carriage returns and other
      // control characters can only pass through as escapes.
      EXPECT_TRUE(u >= 0x20 || u == '\t' || u == '\n') << file;
    }
    EXPECT_EQ(decodeText(file), text) << file;
  }
  EXPECT_EQ(encodeText(u"a\rb"), "a_x000D_b");
  // Literal text shaped like an escape is protected by escaping its leading underscore.
  EXPECT_EQ(encodeText(u"_x0041_"), "_x005F_x0041_");
}

TEST(XlsxValueText, NumbersReadBackExactly) {
  for (double v : {0.0, 1.0, -2.5, 20.25, 0.1, 1.0 / 3.0, 1e20, 1e-300, 123456789012345678.0}) {
    std::optional<double> back = parseNumber(numberText(v));
    ASSERT_TRUE(back) << numberText(v);
    EXPECT_EQ(*back, v);
  }
  EXPECT_EQ(numberText(15.0), "15");
  EXPECT_EQ(parseNumber(" 42 "), 42.0);
  EXPECT_EQ(parseNumber("+1E3"), 1000.0);
  for (const char* bad : {"", "abc", "1,5", "inf", "nan", "1e999", "0x10", "12abc"})
    EXPECT_FALSE(parseNumber(bad)) << bad;
  // The bound is inclusive: 100 may pass, 101 fails, as do negative and overflowing text.
  EXPECT_EQ(parseIndex("12", 100), 12u);
  EXPECT_FALSE(parseIndex("-1", 100));
  EXPECT_FALSE(parseIndex("101", 100));
  EXPECT_FALSE(parseIndex("99999999999999999999", 100));
  EXPECT_TRUE(parseBool("true", false));
  EXPECT_FALSE(parseBool("0", true));
  // Text that is not a recognized boolean gives back the default argument.
  EXPECT_TRUE(parseBool("maybe", true));
}

TEST(XlsxValueText, IsoDatesBecomeSerials) {
  EXPECT_EQ(parseIsoDate("2023-01-01", false), 44927.0);
  // With the second argument true, the same day comes out 1462 lower.
  EXPECT_EQ(parseIsoDate("2023-01-01", true), 43465.0);
  EXPECT_EQ(parseIsoDate("1900-03-01", false), 61.0);
  EXPECT_EQ(parseIsoDate("2023-01-01T12:00:00Z", false), 44927.5);
  EXPECT_EQ(parseIsoDate("2023-01-01T06:00", false), 44927.25);
  EXPECT_NEAR(*parseIsoDate("2023-01-01T00:00:01.5", false), 44927.0 + 1.5 / 86400, 1e-9);
  for (const char* bad : {"2023-13-01", "2023/01/01", "01-01-2023", "2023-01-01X", "1899-12-31",
                          "2023-01-01T25:00", ""})
    EXPECT_FALSE(parseIsoDate(bad, false)) << bad;
}

}  // namespace
}  // namespace gw::sheet::xlsx
