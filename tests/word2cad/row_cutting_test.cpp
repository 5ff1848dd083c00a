#include "word2cad/row_cutting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/codepage936.h"

namespace gw::word2cad {
namespace {

std::vector<std::u16string> cut(std::u16string_view text, std::size_t bytesPerRow) {
  const std::string bytes = toCp936(text);
  std::string_view rest = bytes;
  std::vector<std::u16string> rows;
  while (!rest.empty()) rows.push_back(fromCp936(TakeRow(rest, bytesPerRow)));
  return rows;
}

TEST(RowCutting, RowEndingInsideATwoByteCharacterTakesOneByteMore) {
  EXPECT_EQ(cut(u"ab中文c", 5), (std::vector<std::u16string>{u"ab中文", u"c"}));
}

TEST(RowCutting, RowEndingOnALowByteKeepsItsLength) {
  EXPECT_EQ(cut(u"中文abc", 5), (std::vector<std::u16string>{u"中文a", u"bc"}));
}

TEST(RowCutting, SingleByteTextInEqualRows) {
  const std::u16string text(130, u'x');
  std::vector<std::size_t> lengths;
  for (const auto& row : cut(text, 35)) lengths.push_back(row.size());
  EXPECT_EQ(lengths, (std::vector<std::size_t>{35, 35, 35, 25}));
}

TEST(RowCutting, ASecondByteOfAnyValueBelongsToItsCharacter) {
  // 丂 is 0x81 0x40 and 狜 0xAA 0x40: second bytes below 160 still end their character.
  ASSERT_EQ(toCp936(u"丂狜"), std::string("\x81\x40\xAA\x40"));
  EXPECT_EQ(cut(u"a丂b", 2), (std::vector<std::u16string>{u"a丂", u"b"}));
  EXPECT_EQ(cut(u"丂丂丂", 3), (std::vector<std::u16string>{u"丂丂", u"丂"}));
  EXPECT_EQ(cut(u"a狜中b", 3), (std::vector<std::u16string>{u"a狜", u"中b"}));
  EXPECT_EQ(cut(u"a狜中b", 4), (std::vector<std::u16string>{u"a狜中", u"b"}));
  // A character whose both bytes are high, after others: counted from the row's start.
  EXPECT_EQ(cut(u"丂中文x", 5), (std::vector<std::u16string>{u"丂中文", u"x"}));
  EXPECT_FALSE(EndsInsideTwoByteCharacter(toCp936(u"a狜")));
  EXPECT_TRUE(EndsInsideTwoByteCharacter(toCp936(u"x丂").substr(0, 2)));
  EXPECT_FALSE(EndsInsideTwoByteCharacter(toCp936(u"中文啊")));
}

TEST(RowCutting, ShortTextIsOneRow) {
  EXPECT_EQ(cut(u"短文", 35), (std::vector<std::u16string>{u"短文"}));
}

}  // namespace
}  // namespace gw::word2cad
