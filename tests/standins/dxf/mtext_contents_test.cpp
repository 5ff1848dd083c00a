// MTEXT contents: cut into 250-character pieces without cutting a code, and read as plain
// lines where a file has no MTEXT.
#include <gtest/gtest.h>

#include "standins/cad/dxf/mtext_contents.h"

namespace gw::cad::dxf {
namespace {

std::u16string joined(const std::vector<std::u16string_view>& pieces) {
  std::u16string s;
  for (auto p : pieces) s += p;
  return s;
}

TEST(MTextChunks, ShortContentsAreOnePiece) {
  EXPECT_EQ(splitMTextChunks(u"abc"), (std::vector<std::u16string_view>{u"abc"}));
  EXPECT_EQ(splitMTextChunks(u""), (std::vector<std::u16string_view>{u""}));
  EXPECT_EQ(splitMTextChunks(std::u16string(250, u'x')).size(), 1u);
  // Carets and control characters take two characters each: 125 of them fill one piece, one
  // more (or 124 and three plain ones) starts a second.
  for (char16_t doubled : {u'^', u'\t'}) {
    EXPECT_EQ(splitMTextChunks(std::u16string(125, doubled)).size(), 1u);
    EXPECT_EQ(splitMTextChunks(std::u16string(126, doubled)).size(), 2u);
    EXPECT_EQ(splitMTextChunks(std::u16string(124, doubled) + u"abc").size(), 2u);
  }
}

TEST(MTextChunks, LongContentsGoInFullPiecesWithTheRestLast) {
  const std::u16string text(600, u'x');
  auto pieces = splitMTextChunks(text);
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_EQ(pieces[0].size(), 250u);
  EXPECT_EQ(pieces[1].size(), 250u);
  EXPECT_EQ(pieces[2].size(), 100u);
}

// A code that would straddle the 250th character moves whole into the next piece.
TEST(MTextChunks, NeverCutsACode) {
  const std::u16string codes[] = {u"\\P",     u"\\U+4E2D",         u"\\M+58BA3", u"\\H0.7x;",
                                  u"\\S1^2;", u"\\fSimSun|b0|i0;", u"%%d",       u"%%176",
                                  u"\\\\",    u"\U0001F600",       u"\\A1;",     u"\\C1;"};
  for (const std::u16string& code : codes) {
    for (std::size_t offset = 1; offset < code.size(); ++offset) {
      const std::u16string text = std::u16string(250 - offset, u'a') + code + u"tail";
      auto pieces = splitMTextChunks(text);
      ASSERT_EQ(pieces.size(), 2u);
      EXPECT_EQ(pieces[0].size(), 250 - offset);
      EXPECT_EQ(pieces[1].substr(0, code.size()), code);
      EXPECT_EQ(joined(pieces), text);
    }
  }
}

TEST(MTextChunks, ACodeLongerThanAPieceStandsAlone) {
  const std::u16string longCode = u"\\S" + std::u16string(300, u'1') + u"^2;";
  const std::u16string text = u"ab" + longCode + u"cd";
  auto pieces = splitMTextChunks(text);
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_EQ(pieces[1], longCode);
  EXPECT_EQ(joined(pieces), text);
}

// A caret is stored as "^ " and a control character as "^" and a letter: a piece that would
// end in the first half of either ends before it, so that a reader joining the pieces never
// pairs the caret with the next piece's first character.
TEST(MTextChunks, CaretsAndControlCharactersCountTwiceAndStayInOnePiece) {
  for (const std::u16string& two : {std::u16string(u"^"), std::u16string(u"\t")}) {
    const std::u16string text = std::u16string(249, u'a') + two + u"Jb";
    auto pieces = splitMTextChunks(text);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0], std::u16string(249, u'a'));
    EXPECT_EQ(pieces[1], two + u"Jb");
  }
  const std::u16string carets(200, u'^');
  auto pieces = splitMTextChunks(carets);
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0].size(), 125u);
  EXPECT_EQ(storedLength(pieces[0]), 250u);
}

TEST(MTextParagraphs, LineBreaksBecomeParagraphCodes) {
  EXPECT_EQ(mtextWithParagraphs(u"a\r\nb\nc\rd"), u"a\\Pb\\Pc\\Pd");
  EXPECT_EQ(mtextWithParagraphs(u"\r\r\n"), u"\\P\\P");
}

TEST(MTextPlainLines, DropFormattingKeepText) {
  struct Case {
    std::u16string contents;
    std::vector<std::u16string> lines;
  };
  const Case cases[] = {
      {u"plain", {u"plain"}},
      {u"one\\Ptwo", {u"one", u"two"}},
      {u"one\ntwo\r\nthree", {u"one", u"two", u"three"}},
      {u"{\\H0.7x;\\C1;red} \\Lunder\\l", {u"red under"}},
      {u"\\fSimSun|b1|i0|c134|p2;宋体", {u"宋体"}},
      {u"x\\S2^;y", {u"x2y"}},
      {u"m\\S^ 2;", {u"m2"}},
      {u"\\S1/2;", {u"1/2"}},
      {u"a\\~b", {u"a b"}},
      {u"\\\\ \\{ \\}", {u"\\ { }"}},
      {u"col\\Nnext", {u"col", u"next"}},
      {u"\\U+4E2D \\M+5D6D0 %%d", {u"中 中 °"}},
      {u"\\S1\\/2\\;^ 3;", {u"1/2;/3"}},
      {u"end\\", {u"end\\"}},
      {u"\\P", {u"", u""}},
  };
  for (const Case& c : cases) EXPECT_EQ(mtextPlainLines(c.contents), c.lines);
}

}  // namespace
}  // namespace gw::cad::dxf
