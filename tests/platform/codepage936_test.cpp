/*
 * Checks conversion between UTF-16 text and code page 936 bytes, and between UTF-8 and UTF-16:
 * exact round trips, characters the code page lacks becoming one question mark each, and damaged
 * input decoding to question marks or U+FFFD.
 */
#include "platform/codepage936.h"

#include <gtest/gtest.h>

#include "platform/text.h"

namespace gw {
namespace {

TEST(CodePage936, ChineseIsTwoBytesWithLeadAbove160) {
  std::string bytes = toCp936(u"中文a");
  EXPECT_EQ(bytes,
            "\xD6\xD0\xCE\xC4"
            "a");
  // Each Chinese character takes two bytes, and the first byte of such a pair is at least 160,
  // which keeps it apart from the ASCII range.
  EXPECT_GE(static_cast<unsigned char>(bytes[0]), 160);
  EXPECT_EQ(fromCp936(bytes), u"中文a");
}

TEST(CodePage936, WhatTheCodePageCannotHoldBecomesQuestionMark) {
  EXPECT_EQ(toCp936(u"m\u00B2"), "m?");  // superscript two
  EXPECT_EQ(toCp936(utf8ToUtf16("a\xF0\x9F\x98\x80"
                                "b")),
            "a?b");                                              // one ? for a pair
  EXPECT_EQ(toCp936(std::u16string(1, char16_t(0xD800))), "?");  // lone surrogate
}

TEST(CodePage936, DamagedBytesDecodeToQuestionMarks) {
  EXPECT_EQ(fromCp936("\xD6"), u"?");      // lead byte at the end
  EXPECT_EQ(fromCp936("\xD6 a"), u"? a");  // lead byte before a byte no trail can be
  EXPECT_EQ(fromCp936("\xFF"
                      "b"),
            u"?b");
}

TEST(CodePage936, RoundTripOfEveryAsciiAndCommonPunctuation) {
  std::u16string all;
  // The loop starts at 1, so NUL is not part of the round trip.
  for (char16_t c = 1; c < 0x80; ++c) all.push_back(c);
  all += u"，。：“”（）℃Ω±×÷";
  EXPECT_EQ(fromCp936(toCp936(all)), all);
}

TEST(Utf, EightAndSixteenRoundTrip) {
  std::string utf8 = "H\xE2\x82\x82O \xE4\xB8\xAD \xF0\x9F\x98\x80";
  EXPECT_EQ(utf16ToUtf8(utf8ToUtf16(utf8)), utf8);
  EXPECT_EQ(utf8ToUtf16("\xC3"), u"\uFFFD");            // cut sequence
  EXPECT_EQ(utf8ToUtf16("\xC0\xAF"), u"\uFFFD\uFFFD");  // overlong
}

}  // namespace
}  // namespace gw
