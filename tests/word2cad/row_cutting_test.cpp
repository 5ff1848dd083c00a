/*
 * Tests the cutting of UTF-16 text into rows by a byte budget in code page 936, where a character
 * takes one or two bytes. A row whose budget ends inside a two-byte character takes the whole
 * character, so it is one byte over the budget. Also tested are the byte counts of characters and
 * texts, the cleaning of control characters before cutting, and the number of rows each paragraph
 * needs.
 */
#include "word2cad/row_cutting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/codepage936.h"

namespace gw::word2cad {
namespace {

// Calls TakeRow until the text is used up, so each call must consume at least one character; the
// same counter `bytes` is handed to every call and its value is never checked here.
std::vector<std::u16string> cut(std::u16string_view text, std::size_t bytesPerRow) {
  std::u16string_view rest = text;
  std::vector<std::u16string> rows;
  std::size_t bytes = 0;
  while (!rest.empty()) rows.emplace_back(TakeRow(rest, bytesPerRow, bytes));
  return rows;
}

// Worked case "ab中文c" with a budget of 5: the bytes run a=1, b=2, 中=4, 文=6, so the budget ends
// inside 文 and the row takes it whole at 6 bytes.
TEST(RowCutting, RowEndingInsideATwoByteCharacterTakesOneByteMore) {
  EXPECT_EQ(cut(u"ab中文c", 5), (std::vector<std::u16string>{u"ab中文", u"c"}));
  EXPECT_EQ(cut(u"a丂b", 2), (std::vector<std::u16string>{u"a丂", u"b"}));
  // The first 丂 gives 2 bytes and the second 4; the budget of 3 ends inside the second, so two of
  // the three characters share the first row.
  EXPECT_EQ(cut(u"丂丂丂", 3), (std::vector<std::u16string>{u"丂丂", u"丂"}));
  EXPECT_EQ(cut(u"a狜中b", 3), (std::vector<std::u16string>{u"a狜", u"中b"}));
  EXPECT_EQ(cut(u"a狜中b", 4), (std::vector<std::u16string>{u"a狜中", u"b"}));
  EXPECT_EQ(cut(u"丂中文x", 5), (std::vector<std::u16string>{u"丂中文", u"x"}));
}

TEST(RowCutting, RowEndingOnALowByteKeepsItsLength) {
  // Here the count 中=2, 文=4, a=5 meets the budget exactly, so no extra byte is taken.
  EXPECT_EQ(cut(u"中文abc", 5), (std::vector<std::u16string>{u"中文a", u"bc"}));
}

TEST(RowCutting, SingleByteTextInEqualRows) {
  const std::u16string text(130, u'x');
  std::vector<std::size_t> lengths;
  for (const auto& row : cut(text, 35)) lengths.push_back(row.size());
  // 130 one-byte characters at 35 per row give three full rows (105) and 25 left over.
  EXPECT_EQ(lengths, (std::vector<std::size_t>{35, 35, 35, 25}));
}

TEST(RowCutting, ShortTextIsOneRow) {
  EXPECT_EQ(cut(u"短文", 35), (std::vector<std::u16string>{u"短文"}));
}

// Characters outside the code page are kept, count two bytes and are never split, a surrogate
// pair included.
TEST(RowCutting, CharactersOutsideTheCodePageCountTwoBytes) {
  ASSERT_EQ(toCp936(u"Ø"), "?");
  EXPECT_EQ(CharacterBytes(U'Ø'), 2u);
  EXPECT_EQ(CharacterBytes(U'中'), 2u);
  EXPECT_EQ(CharacterBytes(U'x'), 1u);
  EXPECT_EQ(CharacterBytes(U'\U0001F600'), 2u);
  // " faç" counts space=1, f=2, a=3, ç=5: the budget of 4 ends inside ç, which is counted as two
  // bytes, so ç stays in the row.
  EXPECT_EQ(cut(u"Ø12 façade", 4), (std::vector<std::u16string>{u"Ø12", u" faç", u"ade"}));
  EXPECT_EQ(cut(u"한국어", 3), (std::vector<std::u16string>{u"한국", u"어"}));
  EXPECT_EQ(cut(u"a\U0001F600b", 2), (std::vector<std::u16string>{u"a\U0001F600", u"b"}));
  // The count is Ø 2 + "12" 2 + newline 1 + 한 2 = 7, so a paragraph mark counts one byte.
  EXPECT_EQ(TextBytes(u"Ø12\n한"), 7u);
}

TEST(RowCutting, ParagraphMarksEndRowsAndNoControlCharacterStays) {
  const std::u16string text = TextForRows(u"ab\r\ncd\re\tf\vg\fh\u0007\u0013i\n");
  // CR LF, CR, VT and FF each become a newline, the tab becomes a space, and characters 7 and 0x13
  // are dropped.
  EXPECT_EQ(text, u"ab\ncd\ne f\ng\nhi\n");
  // The final newline ends the last row without adding an empty one.
  EXPECT_EQ(cut(text, 35), (std::vector<std::u16string>{u"ab", u"cd", u"e f", u"g", u"hi"}));
  // A row full at the paragraph's end takes its mark along.
  EXPECT_EQ(cut(u"abcd\nef", 4), (std::vector<std::u16string>{u"abcd", u"ef"}));
}

TEST(RowCutting, ParagraphsAndTheRowsTheyNeed) {
  // The three blank paragraphs between "defgh" and "中文x" add nothing; "中文x" counts 2+2+1 = 5
  // bytes.
  const std::vector<std::size_t> paragraphs = ParagraphBytes(u"abc\ndefgh\n\n\n中文x\n");
  EXPECT_EQ(paragraphs, (std::vector<std::size_t>{3, 5, 5}));  // blank paragraphs left out
  // With a budget of 5 each paragraph fits in one row. At 4, "defgh" needs 2 rows and "中文x" needs
  // 2 (中文, x), giving 1+2+2 = 5. At 2 the rows are 2+3+3 = 8.
  EXPECT_EQ(RowsNeeded(paragraphs, 5), 3u);
  EXPECT_EQ(RowsNeeded(paragraphs, 4), 5u);
  EXPECT_EQ(RowsNeeded(paragraphs, 2), 8u);
}

}  // namespace
}  // namespace gw::word2cad
