/*
 * Checks MTextToPlain against a table of cases. Each PlainCase pairs an MText input with the plain
 * cell text expected, and the single parameterized test compares the two, printing the case's
 * label when they differ. The Examples suite covers font groups, \S stacking, \H height codes,
 * escaped semicolons and backslashes, the piece limit and the 255-byte cut. The TwoByteCharacters
 * suite feeds code-page 936 strings whose second byte equals a control character, so each such
 * character has to pass through as a whole.
 */
#include "cad2excel/mtext_to_plain.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/codepage936.h"

namespace gw::cad2excel {
namespace {

// One case: `what` labels the failure message, `mtext` is the input and `plain` the expected
// output, both byte strings so that code-page 936 text fits unchanged.
struct PlainCase {
  const char* what;
  std::string mtext;
  std::string plain;
};

class MTextToPlainCases : public ::testing::TestWithParam<PlainCase> {};

TEST_P(MTextToPlainCases, GivesThePlainCellText) {
  EXPECT_EQ(MTextToPlain(GetParam().mtext), GetParam().plain) << GetParam().what;
}

// Builds the semicolon-led pieces from `from` to `to` inclusive. For example pieces(2, 25) gives
// ";p2;p3…;p25", 24 pieces, of which the expected output keeps p2 through p20.
std::string pieces(int from, int to) {
  std::string s;
  for (int k = from; k <= to; ++k) s += ";p" + std::to_string(k);
  return s;
}

// Inputs beginning with \A1; take the coded path, while the last cases without it show text
// returned as given. Expectations such as the doubled "mm" and the lost "X" pin the exact current
// output.
INSTANTIATE_TEST_SUITE_P(
    Examples, MTextToPlainCases,
    ::testing::Values(PlainCase{"font group", "{\\fArial|b0|i0|c134|p2;ABC}", "ABC"},
                      PlainCase{"text before \\S is lost", "\\A1;X\\S2^3;Y", "23Y"},
                      PlainCase{"height code with a number", "\\A1;ab\\H2.5x;cd", "abcd"},
                      PlainCase{"height code without a number", "\\A1;ab\\Hx;cd", "cd"},
                      PlainCase{"escaped semicolon keeps its tab", "\\A1;a;;b", "a\tb"},
                      PlainCase{"escaped semicolon before a brace", "\\A1;a;;}b", "a;b"},
                      PlainCase{"final brace goes before the tab rule", "\\A1;a;;}", "a\t"},
                      PlainCase{"three semicolons", "\\A1;a;;;b", "a\tb"},
                      PlainCase{"group and height rules both append", "\\A1;m{\\H0.7x;\\S2^;}",
                                "mm{2"},
                      PlainCase{"superscript encoding", "m\\A1;{\\H0.7x;\\S2^;}", "{2"},
                      PlainCase{"subscript encoding", "H\\A1;{\\H0.7x;\\S^2;}O", "{2}O"},
                      PlainCase{"escaped backslash", "\\A1;C:\\\\TEMP", "C:\\TEMP"},
                      PlainCase{"only pieces 2 to 20 count", "\\A1" + pieces(2, 25),
                                "p2p3p4p5p6p7p8p9p10p11p12p13p14p15p16p17p18p19p20"},
                      PlainCase{"stacked text is cut at 255 bytes",
                                "\\A1;\\S" + std::string(300, 'x'), std::string(255, 'x')},
                      PlainCase{"nothing after the leading code", "\\A1;", ""},
                      PlainCase{"no format code at all: unchanged", "Room 12}", "Room 12}"},
                      PlainCase{"no semicolon keeps its backslashes", "C:\\\\TEMP", "C:\\\\TEMP"},
                      PlainCase{"two-byte characters pass whole",
                                toCp936(u"\\A1;{\\H0.7x;\\S2^;}中文"), toCp936(u"{2}中文")}));

// Characters whose second byte is "}" (倉 82 7D), "\" (乗 81 5C), "{" (亄 81 7B) or "^"
// (乛 81 5E): each is one character in every step, never a code or the final brace.
INSTANTIATE_TEST_SUITE_P(
    TwoByteCharacters, MTextToPlainCases,
    ::testing::Values(
        PlainCase{"second byte }", toCp936(u"\\A1;倉"), toCp936(u"倉")},
        PlainCase{"second byte } before the escaped semicolon", toCp936(u"\\A1;倉;;倉"),
                  toCp936(u"倉\t倉")},
        PlainCase{"second byte \\ before H and a digit", toCp936(u"\\A1;乗H2"), toCp936(u"乗H2")},
        PlainCase{"second byte \\ before S", toCp936(u"\\A1;乗S1"), toCp936(u"乗S1")},
        PlainCase{"second byte \\ twice", toCp936(u"\\A1;乗\\"), toCp936(u"乗\\")},
        PlainCase{"second byte { before \\", toCp936(u"\\A1;亄\\P"), toCp936(u"亄\\P")},
        PlainCase{"second byte ^ in stacked text", toCp936(u"\\A1;{\\H0.7x;\\S乛^;}"),
                  toCp936(u"{乛")},
        PlainCase{"stacked text is not cut inside a character",
                  toCp936(u"\\A1;\\S" + std::u16string(254, u'x') + u"中"),
                  std::string(254, 'x')}));

}  // namespace
}  // namespace gw::cad2excel
