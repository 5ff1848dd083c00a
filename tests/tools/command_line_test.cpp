/*
 * Tests parseCommandLine, which turns an argument vector into a CommandLine holding the command,
 * its document paths, picks, switches and an ordered list of option-control settings. Readable
 * flags are expanded into control names and values, and `--set` pairs are appended verbatim, so
 * several tests compare the whole settings vector, order included. Rejected lines throw
 * UsageError. Some tests check only a part of its message, while others compare the whole text,
 * including the echo of the offending value. usageText is checked only for the spelling of a few
 * flags.
 */
#include "tools/cli/command_line.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace gw::cli {
namespace {

using Settings = std::vector<std::pair<std::string, std::string>>;

// parseCommandLine takes std::string words, so the literal lists are copied into strings here.
std::vector<std::string> words(std::initializer_list<const char*> list) {
  return std::vector<std::string>(list.begin(), list.end());
}

// Expected expansion: `--zoom ratio` becomes RGSizeZoomMode 1. `--border-widths` becomes
// CBXBorderThick 1 plus EditThin, EditMedium and EditThick. `--border-colours` becomes
// CBXBorderColor 1, and `--text-fill` becomes CBXFillFactorExcel. The `--set` pair comes last, so
// EditThin appears twice, first as 0 and then as 0.05.
TEST(CommandLineTest, ExcelToCadWithReadableFlagsBecomesOptionControls) {
  CommandLine line = parseCommandLine(
      words({"excel2cad",   "--sheet", "book.xlsx",       "--range",       "B3:D5",
             "--out",       "t.dxf",   "--pick",          "0,100",         "--pick=200.5,-3e1",
             "--zoom",      "ratio",   "--border-widths", "0,0.15,0.3",    "--border-colours",
             "--text-fill", "1.2",     "--set",           "EditThin=0.05", "--quiet"}));
  EXPECT_EQ(line.command, Command::ExcelToCad);
  EXPECT_EQ(line.sheet, "book.xlsx");
  EXPECT_EQ(line.range, "B3:D5");
  ASSERT_EQ(line.picks.size(), 2u);
  // The second pick uses the `--pick=` form and an exponent: -3e1 reads as y = -30.
  EXPECT_DOUBLE_EQ(line.picks[1].x, 200.5);
  EXPECT_DOUBLE_EQ(line.picks[1].y, -30);
  EXPECT_EQ(line.settings, (Settings{{"RGSizeZoomMode", "1"},
                                     {"CBXBorderThick", "1"},
                                     {"EditThin", "0"},
                                     {"EditMedium", "0.15"},
                                     {"EditThick", "0.3"},
                                     {"CBXBorderColor", "1"},
                                     {"CBXFillFactorExcel", "1.2"},
                                     {"EditThin", "0.05"}}));
  EXPECT_TRUE(line.quiet);
}

// `--text-width` maps to a word2cad control. For cad2excel: `right` gives ComboBoxH 2, `top` gives
// ComboBoxV 0, `--start-row` gives EditRs, and `--grid texts` gives CBGridLines 0 where `lines`
// gives 1.
TEST(CommandLineTest, TheSameFlagSetsTheControlOfItsCommand) {
  CommandLine word = parseCommandLine(words({"word2cad", "--text", "a.docx", "--out", "o.dxf",
                                             "--text-width", "0.8", "--select", "3:10"}));
  EXPECT_EQ(word.settings, (Settings{{"CBXWtoHFactorWord", "0.8"}}));
  EXPECT_EQ(word.selectSpan, (std::pair<long, long>{3, 10}));
  CommandLine cad = parseCommandLine(
      words({"cad2excel", "--drawing", "in.dxf", "--out", "o.xlsx", "--align", "right", "--valign",
             "top", "--start-row", "3", "--fit-columns", "--grid", "texts"}));
  EXPECT_EQ(cad.settings, (Settings{{"ComboBoxH", "2"},
                                    {"ComboBoxV", "0"},
                                    {"EditRs", "3"},
                                    {"CBAutoCols", "1"},
                                    {"CBGridLines", "0"}}));
  EXPECT_EQ(parseCommandLine(words({"cad2excel", "--live", "--grid", "lines"})).settings,
            (Settings{{"CBGridLines", "1"}}));
}

TEST(CommandLineTest, LiveRunsTakeTheOptionFlagsAndNoDocuments) {
  CommandLine line = parseCommandLine(
      words({"excel2cad", "--live", "--border-widths", "0,0.35,0.7", "--progress"}));
  EXPECT_EQ(line.command, Command::ExcelToCad);
  EXPECT_TRUE(line.live);
  EXPECT_TRUE(line.progress);
  // Four settings come from one flag: CBXBorderThick plus the three widths.
  EXPECT_EQ(line.settings.size(), 4u);
  EXPECT_TRUE(parseCommandLine(words({"cad2excel", "--live", "--fit-rows"})).live);
  EXPECT_TRUE(parseCommandLine(words({"word2cad", "--options", "o.ini", "--live"})).live);
  EXPECT_TRUE(parseCommandLine(words({"cad2excel", "--live", "--stats"})).stats);
}

// ProgIDs are kept exactly as given. word2cad takes no `--cad-progid`, so that field stays empty.
TEST(CommandLineTest, LiveRunsNameTheProgIdEachApplicationIsAttachedBy) {
  CommandLine excel =
      parseCommandLine(words({"excel2cad", "--live", "--cad-progid", "ZWCAD.Application",
                              "--sheet-progid", "ET.Application"}));
  EXPECT_EQ(excel.cadProgId, "ZWCAD.Application");
  EXPECT_EQ(excel.sheetProgId, "ET.Application");
  EXPECT_EQ(parseCommandLine(words({"cad2excel", "--sheet-progid", "KET.Application", "--live"}))
                .sheetProgId,
            "KET.Application");
  CommandLine word =
      parseCommandLine(words({"word2cad", "--live", "--word-progid", "WPS.Application"}));
  EXPECT_EQ(word.wordProgId, "WPS.Application");
  EXPECT_TRUE(word.cadProgId.empty());
  EXPECT_THAT(usageText(), ::testing::HasSubstr("--cad-progid PROGID"));
}

// Everything after the member path is an argument, even "--live", which is not read as a flag
// here. The path is split at its dots.
TEST(CommandLineTest, CallTakesAProgIdAMemberPathAndArgumentsAsGiven) {
  CommandLine line = parseCommandLine(words(
      {"call", "AutoCAD.Application", "ActiveDocument.SaveAs", "/tmp/a b.dxf", "--live", "12"}));
  EXPECT_EQ(line.command, Command::Call);
  EXPECT_EQ(line.callProgId, "AutoCAD.Application");
  EXPECT_EQ(line.callMembers, (std::vector<std::string>{"ActiveDocument", "SaveAs"}));
  EXPECT_EQ(line.callArguments, (std::vector<std::string>{"/tmp/a b.dxf", "--live", "12"}));
  EXPECT_EQ(parseCommandLine(words({"call", "--help"})).command, Command::Help);
}

// `--help` wins even after document flags that would otherwise start a conversion.
TEST(CommandLineTest, HelpAnywhere) {
  EXPECT_EQ(parseCommandLine(words({"--help"})).command, Command::Help);
  EXPECT_EQ(parseCommandLine(words({"excel2cad", "--sheet", "x", "--help"})).command,
            Command::Help);
  EXPECT_THAT(usageText(), ::testing::HasSubstr("--border-widths T,M,K"));
}

TEST(CommandLineTest, UsageErrorsSayWhy) {
  struct Case {
    std::vector<std::string> args;
    const char* reason;
  };
  // Each case needs only to contain its reason. Among them: `--quiet` with `--progress` must be
  // refused, `--live` forbids documents, picks, `--out` and `--cad-version`, ProgID flags require
  // `--live` and may appear once, and a call member path may not have empty segments.
  std::vector<Case> cases = {
      {{}, "no command"},
      {words({"draw"}), "unknown command 'draw'"},
      {words({"excel2cad", "--sheet", "b.xlsx", "--out", "o.dxf", "--bogus"}),
       "unknown option '--bogus'"},
      {words({"excel2cad", "--sheet", "b.xlsx", "--out", "o.dxf", "--pick", "1;2"}),
       "--pick takes X,Y"},
      {words({"excel2cad", "--sheet", "b.xlsx", "--out", "o.dxf", "--pick", "1,y"}),
       "--pick takes X,Y"},
      {words({"excel2cad", "--sheet", "b.xlsx", "--out", "o.dxf", "--pick"}), "needs a value"},
      {words({"excel2cad", "--out", "o.dxf"}), "needs --sheet"},
      {words({"excel2cad", "--sheet", "b.xlsx"}), "--out is required"},
      {words({"excel2cad", "--sheet", "b.xlsx", "--out", "o", "--align", "left"}),
       "--align does not belong to excel2cad"},
      {words({"cad2excel", "--drawing", "d", "--out", "o", "--align", "middle"}),
       "--align takes one of"},
      {words({"excel2cad", "--sheet", "b.xlsx", "--out", "o", "--grid", "lines"}),
       "--grid does not belong to excel2cad"},
      {words({"cad2excel", "--drawing", "d", "--out", "o", "--start-row", "0"}),
       "from 1 to 1048576"},
      {words({"excel2cad", "--sheet", "b", "--out", "o", "--border-widths", "0,1"}),
       "THIN,MEDIUM,THICK"},
      {words({"excel2cad", "--sheet", "b", "--out", "o", "--text-fill", "big"}),
       "--text-fill takes a number"},
      {words({"excel2cad", "--sheet", "b", "--out", "o", "--set", "EditThin"}), "NAME=VALUE"},
      {words({"word2cad", "--text", "t", "--out", "o", "--select", "9:3"}), "START <= END"},
      {words({"word2cad", "--text", "t", "--out", "o", "--quiet=1"}), "takes no value"},
      {words({"word2cad", "--text", "t", "--out", "o", "--quiet", "--progress"}), "exclude"},
      {words({"excel2cad", "--live", "--sheet", "b.xlsx"}), "--sheet does not go with --live"},
      {words({"cad2excel", "--live", "--pick", "1,2"}), "--pick does not go with --live"},
      {words({"word2cad", "--out", "o.dxf", "--live"}), "--out does not go with --live"},
      {words({"excel2cad", "--live", "--cad-version", "R15"}), "--cad-version does not go"},
      {words({"excel2cad", "--live", "--align", "left"}), "--align does not belong to excel2cad"},
      {words({"excel2cad", "--sheet", "b", "--out", "o", "--cad-progid", "ZWCAD.Application"}),
       "--cad-progid goes with --live"},
      {words({"cad2excel", "--drawing", "d", "--out", "o", "--sheet-progid", "ET.Application"}),
       "--sheet-progid goes with --live"},
      {words({"excel2cad", "--live", "--word-progid", "WPS.Application"}),
       "--word-progid does not belong to excel2cad"},
      {words({"word2cad", "--live", "--sheet-progid", "ET.Application"}),
       "--sheet-progid does not belong to word2cad"},
      {words({"excel2cad", "--live", "--cad-progid", ""}), "--cad-progid needs a ProgID"},
      {words({"excel2cad", "--live", "--cad-progid", "A.B", "--cad-progid", "C.D"}),
       "--cad-progid may be given once"},
      {words({"call", "AutoCAD.Application"}), "call takes PROGID MEMBER"},
      {words({"call", "AutoCAD.Application", "ActiveDocument..Name"}), "MEMBER[.MEMBER...]"},
      {words({"call", "AutoCAD.Application", "Name."}), "MEMBER[.MEMBER...]"},
      {words({"call", "", "Name"}), "call needs a ProgID"},
  };
  // A parse that returns at all is a failure. The message is checked only when UsageError is
  // thrown.
  for (const auto& c : cases) {
    try {
      parseCommandLine(c.args);
      ADD_FAILURE() << "accepted: " << ::testing::PrintToString(c.args);
    } catch (const UsageError& e) {
      EXPECT_THAT(e.what(), ::testing::HasSubstr(c.reason)) << ::testing::PrintToString(c.args);
    }
  }
}

// An empty value given as --name= stays empty rather than taking the next argument, and a word
// where a flag should stand is refused, "--" and another verb among them.
TEST(CommandLineTest, EmptyValuesAndStrayWordsAreNoFlagValues) {
  // A tail that starts with "excel2cad" is a full command line used as is; any other tail is
  // appended to this complete base.
  const std::vector<std::string> base = {"excel2cad", "--sheet", "b", "--out", "o"};
  // `--out=` followed by `--quiet` leaves `--out` empty instead of taking `--quiet` as its value,
  // so the error is the missing `--out`. A stray verb such as cad2excel counts as an unknown
  // option.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"excel2cad", "--sheet", "b", "--out=", "--quiet"}, "--out is required"},
      {{"--quiet="}, "--quiet takes no value"},
      {{"--"}, "unknown option '--'"},
      {{"--", "--quiet"}, "unknown option '--'"},
      {{"cad2excel"}, "unknown option 'cad2excel'"},
  };
  for (const auto& [tail, message] : cases) {
    std::vector<std::string> args = tail.front() == "excel2cad" ? tail : base;
    if (tail.front() != "excel2cad") args.insert(args.end(), tail.begin(), tail.end());
    try {
      parseCommandLine(args);
      ADD_FAILURE() << "accepted: " << ::testing::PrintToString(args);
    } catch (const UsageError& e) {
      // EXPECT_EQ here, so these messages must match in full, not just contain a reason.
      EXPECT_EQ(e.what(), message) << ::testing::PrintToString(args);
    }
  }
  // `--set=EditThin=0.2` splits only at its first '=', `--zoom=fill` gives RGSizeZoomMode 0, and
  // "-3,4" is read as the value of `--pick`, not as a flag.
  CommandLine line =
      parseCommandLine({"excel2cad", "--sheet=b", "--out=o", "--range=", "--zoom=fill",
                        "--set=EditThin=0.2", "--pick", "-3,4"});
  EXPECT_EQ(line.range, "");
  EXPECT_EQ(line.settings, (Settings{{"RGSizeZoomMode", "0"}, {"EditThin", "0.2"}}));
  ASSERT_EQ(line.picks.size(), 1u);
  EXPECT_DOUBLE_EQ(line.picks[0].x, -3);
}

TEST(CommandLineTest, ReadableFlagsTheConversionCannotUseAreUsageErrorsNamingTheirRange) {
  // Ranges: 0.01 to 100 for the two factors, 1 to 1048576 rows, 1 to 16384 columns, and widths of
  // 0 or more. 2147483648 is 2^31, one past the largest 32-bit int, and it is refused the same way
  // as 1048577.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"excel2cad", "--text-fill", "0"}, "--text-fill takes a number from 0.01 to 100 (got '0')"},
      {{"word2cad", "--text-fill", "1e308"},
       "--text-fill takes a number from 0.01 to 100 (got '1e308')"},
      {{"excel2cad", "--text-width", "0"},
       "--text-width takes a number from 0.01 to 100 (got '0')"},
      {{"word2cad", "--text-width", "-1"},
       "--text-width takes a number from 0.01 to 100 (got '-1')"},
      {{"cad2excel", "--start-row", "2147483648"},
       "--start-row takes a whole number from 1 to 1048576 (got '2147483648')"},
      {{"cad2excel", "--start-row", "1048577"},
       "--start-row takes a whole number from 1 to 1048576 (got '1048577')"},
      {{"cad2excel", "--start-column", "16385"},
       "--start-column takes a whole number from 1 to 16384 (got '16385')"},
      {{"excel2cad", "--border-widths", "0,-0.1,0.7"},
       "--border-widths takes widths of 0 or more (got '-0.1')"},
  };
  for (const auto& [flags, message] : cases) {
    // The command, the document it needs, --out and the flag.
    const char* document = flags[0] == "excel2cad"  ? "--sheet"
                           : flags[0] == "word2cad" ? "--text"
                                                    : "--drawing";
    // Each case supplies only the command and its flags. The document flag that command needs, a
    // dummy path and `--out` are filled in here.
    std::vector<std::string> args = {flags[0], document, "in", "--out", "o"};
    args.insert(args.end(), flags.begin() + 1, flags.end());
    try {
      parseCommandLine(args);
      ADD_FAILURE() << "accepted: " << ::testing::PrintToString(args);
    } catch (const UsageError& e) {
      EXPECT_EQ(e.what(), message);
    }
  }
  // The edges of the ranges are taken; --set keeps the window's behaviour and checks nothing.
  for (const char* edge : {"0.01", "100"})
    EXPECT_NO_THROW(
        parseCommandLine({"excel2cad", "--sheet", "b", "--out", "o", "--text-fill", edge}));
  // `--set` passes values the readable flags refuse: EditRs 2147483648 and a fill factor of 0.
  EXPECT_NO_THROW(parseCommandLine({"cad2excel", "--drawing", "d", "--out", "o", "--start-row",
                                    "1048576", "--start-column", "16384", "--set",
                                    "EditRs=2147483648", "--set", "CBXFillFactorExcel=0"}));
}

TEST(CommandLineTest, BadValuesAreEchoedAsAShortPrefixThatSurvivesNulBytes) {
  // 10 << 20 is 10485760 characters, so the echo must be a prefix and not the whole value.
  const std::string huge(10 << 20, '9');
  // The echo keeps 40 characters followed by "...". For the unknown option that is "--" plus 38
  // nines, again 40 characters. The NUL byte is written as \x00 instead of ending the message at
  // it.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"excel2cad", "--sheet", "b", "--out", "o", "--pick", huge},
       "--pick takes X,Y in drawing units, e.g. --pick 0,100 (got '" + std::string(40, '9') +
           "...')"},
      {{"excel2cad", "--sheet", "b", "--out", "o", "--pick", std::string("1\0,2", 4)},
       "--pick takes X,Y in drawing units, e.g. --pick 0,100 (got '1\\x00,2')"},
      {{"excel2cad", "--sheet", "b", "--out", "o", "--" + huge},
       "unknown option '--" + std::string(38, '9') + "...'"},
  };
  for (const auto& [args, message] : cases) {
    try {
      parseCommandLine(args);
      ADD_FAILURE() << "accepted";
    } catch (const UsageError& e) {
      EXPECT_EQ(e.what(), message);
    }
  }
}

}  // namespace
}  // namespace gw::cli
