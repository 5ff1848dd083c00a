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

TEST(RowCutting, ASecondByteBelow160ResetsTheCountLikeASingleByte) {
  // 狜 is 0xAA 0x40 in the code page: its second byte ends the run of high bytes.
  ASSERT_EQ(toCp936(u"狜"), std::string("\xAA\x40"));
  EXPECT_FALSE(EndsInsideTwoByteCharacter(toCp936(u"a狜")));
  EXPECT_EQ(cut(u"a狜中b", 3), (std::vector<std::u16string>{u"a狜", u"中b"}));
  EXPECT_EQ(cut(u"a狜中b", 4), (std::vector<std::u16string>{u"a狜中", u"b"}));
  EXPECT_TRUE(EndsInsideTwoByteCharacter(toCp936(u"x啊").substr(0, 2)));
  EXPECT_FALSE(EndsInsideTwoByteCharacter(toCp936(u"中文啊")));
}

TEST(RowCutting, ShortTextIsOneRow) {
  EXPECT_EQ(cut(u"短文", 35), (std::vector<std::u16string>{u"短文"}));
}

}  // namespace
}  // namespace gw::word2cad
