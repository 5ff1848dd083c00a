/*
 * Checks the two decoders that turn a drawn text's raw contents into a cell's plain text and its
 * format runs. ReadMTextCell reads multiline text with backslash codes, braces and percent codes,
 * and ReadTextStringCell reads single-line text with percent codes only. Each case pairs a drawn
 * string with its expected text and runs, and one parameterised test per decoder feeds every case
 * through. A run is written as kind, 1-based start and length: in "a\Lbc\ld" the underline covers
 * "bc", so it is {underline, 2, 2}.
 */
#include "cad2excel/drawn_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text.h"

namespace gw::cad2excel {
namespace {

// The run kinds as the integers FormatRun stores, so cases can list their runs as brace triples.
constexpr std::int32_t kSup = static_cast<std::int32_t>(RunKind::Superscript);
constexpr std::int32_t kSub = static_cast<std::int32_t>(RunKind::Subscript);
constexpr std::int32_t kUnder = static_cast<std::int32_t>(RunKind::Underline);

// One decoder case: `what` labels it, `drawn` is the raw string, and `text` and `runs` are the
// expected result; runs default to none.
struct DrawnCase {
  const char* what;
  std::u16string drawn;
  std::u16string text;
  std::vector<FormatRun> runs = {};
};

// Lets gtest print a failing parameter by its label instead of dumping the strings' bytes.
void PrintTo(const DrawnCase& c, std::ostream* os) {
  *os << c.what;
}

class MTextCells : public ::testing::TestWithParam<DrawnCase> {};

TEST_P(MTextCells, KeepEveryCharacterAndItsRuns) {
  const DrawnCase& c = GetParam();
  const DrawnText cell = ReadMTextCell(c.drawn);
  // Both sides go through UTF-8, so a mismatch prints readable characters.
  EXPECT_EQ(utf16ToUtf8(cell.text), utf16ToUtf8(c.text));
  EXPECT_EQ(cell.runs, c.runs);
}

// Unknown codes and a \U+ with too few digits stay as written. In \Sa^b; the part before ^ is
// superscript and the part after it subscript, so "10\S+0.1^-0.2;" gives "+0.1" at 3 and "-0.2" at
// 7, each 4 long. Stacks split by '/' or '#' become plain fractions. A run's length counts any
// line break it spans, and touching superscripts join into one run.
INSTANTIATE_TEST_SUITE_P(
    Codes, MTextCells,
    ::testing::Values(
        DrawnCase{"semicolons are text", u"Note; see detail 3; typ.", u"Note; see detail 3; typ."},
        DrawnCase{"plain text with a closing brace", u"Room 12}", u"Room 12"},
        DrawnCase{"font group", u"{\\fArial|b0|i0|c134|p2;ABC}", u"ABC"},
        DrawnCase{"colour group then text", u"{\\C1;red} blk", u"red blk"},
        DrawnCase{"every property dropped",
                  u"\\A1;\\C3;\\c255;\\fSimSun|b1;\\FRomans.shx;\\H2.5x;\\Q15;\\T1.1;\\W0.8;"
                  u"\\pxqc;x",
                  u"x"},
        DrawnCase{"line and column breaks", u"a\\Pb\\Nc\nd\r\ne", u"a\nb\nc\nd\ne"},
        DrawnCase{"no-break space", u"12\\~mm", u"12\u00A0mm"},
        DrawnCase{"escaped characters", u"C:\\\\TEMP \\{x\\}", u"C:\\TEMP {x}"},
        DrawnCase{"unknown code and a trailing backslash", u"a\\Xb\\", u"a\\Xb\\"},
        DrawnCase{"unicode code", u"As (mm\\U+00B2) \\U+00D812", u"As (mm\u00B2) \u00D812"},
        DrawnCase{"unicode above the basic plane", u"\\U+D83D\\U+DE00!", u"\U0001F600!"},
        DrawnCase{"too few digits stay text", u"\\U+12", u"\\U+12"},
        DrawnCase{"double-byte code of code page 936", u"\\M+5D6D0\\M+5CEC4", u"中文"},
        DrawnCase{"other code page stays text", u"\\M+1ABCD", u"\\M+1ABCD"},
        DrawnCase{"percent codes", u"%%c12@150 90%%d %%p5 %%%", u"\u00D812@150 90\u00B0 \u00B15 %"},
        DrawnCase{"overline and strike toggles dropped", u"\\Oover\\o \\Kgone\\k", u"over gone"},
        DrawnCase{"underline toggles", u"a\\Lbc\\ld", u"abcd", {{kUnder, 2, 2}}},
        DrawnCase{"underline ends with its group", u"{\\Lab}c", u"abc", {{kUnder, 1, 2}}},
        DrawnCase{"underline across a line break", u"\\La\\Pb\\l", u"a\nb", {{kUnder, 1, 3}}},
        DrawnCase{"superscript as drawn", u"10 m\\A1;{\\H0.7x;\\S2^;}", u"10 m2", {{kSup, 5, 1}}},
        DrawnCase{"subscript as drawn", u"H\\A1;{\\H0.7x;\\S^2;}O", u"H2O", {{kSub, 2, 1}}},
        DrawnCase{"subscript without a group", u"H\\S^2;O", u"H2O", {{kSub, 2, 1}}},
        DrawnCase{
            "tolerance stack", u"10\\S+0.1^-0.2;", u"10+0.1-0.2", {{kSup, 3, 4}, {kSub, 7, 4}}},
        DrawnCase{"fraction", u"ML \\S1/2;", u"ML 1/2"},
        DrawnCase{"diagonal fraction", u"\\S3#4;\"", u"3/4\""},
        DrawnCase{"stack without a separator", u"\\Sab;c", u"abc"},
        DrawnCase{
            "escaped characters in a stack", u"\\Sa\\^\\/\\#\\;\\\\^;", u"a^/#;\\", {{kSup, 1, 6}}},
        DrawnCase{"stack running to the end", u"x\\S1^2", u"x12", {{kSup, 2, 1}, {kSub, 3, 1}}},
        DrawnCase{"neighbouring superscripts make one run",
                  u"\\A1;{\\H0.7x;\\S1^;}\\A1;{\\H0.7x;\\S2^;}",
                  u"12",
                  {{kSup, 1, 2}}},
        DrawnCase{"underlined superscript", u"{\\Lm\\S2^;}", u"m2", {{kUnder, 1, 2}, {kSup, 2, 1}}},
        DrawnCase{"nested groups", u"{\\fArial;a{\\C1;b{\\Lc}d}e}f", u"abcdef", {{kUnder, 3, 1}}},
        DrawnCase{"unbalanced braces", u"}a{b", u"ab"}));

class TextStringCells : public ::testing::TestWithParam<DrawnCase> {};

TEST_P(TextStringCells, DecodeTheirCodes) {
  const DrawnCase& c = GetParam();
  // The same cases read as single-line text, where backslash codes and braces stay literal.
  const DrawnText cell = ReadTextStringCell(c.drawn);
  EXPECT_EQ(utf16ToUtf8(cell.text), utf16ToUtf8(c.text));
  EXPECT_EQ(cell.runs, c.runs);
}

// Percent codes take either letter case. %% followed by three decimal digits gives that character
// unless it is a control code, %%% gives one percent sign, and an unclosed %%u underlines to the
// end of the text.
INSTANTIATE_TEST_SUITE_P(
    Codes, TextStringCells,
    ::testing::Values(
        DrawnCase{"rebar", u"%%c12@150", u"\u00D812@150"},
        DrawnCase{"upper-case letters", u"%%C8 45%%D %%P0.5", u"\u00D88 45\u00B0 \u00B10.5"},
        DrawnCase{"percent sign", u"50%%%", u"50%"},
        DrawnCase{"decimal code", u"%%177%%065", u"\u00B1A"},
        DrawnCase{"control code stays text", u"%%009", u"%%009"},
        DrawnCase{"underline toggled", u"a%%ubc%%ud", u"abcd", {{kUnder, 2, 2}}},
        DrawnCase{"underline to the end, overline dropped", u"%%oa%%ub", u"ab", {{kUnder, 2, 1}}},
        DrawnCase{"MTEXT codes are text here", u"\\P{x}", u"\\P{x}"},
        DrawnCase{"lone percent signs", u"5% %%x 100%%", u"5% %%x 100%%"}));

}  // namespace
}  // namespace gw::cad2excel
