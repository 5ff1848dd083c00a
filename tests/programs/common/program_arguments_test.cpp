// The command line the stand-in programs share, and Qt's options left out before it.
#include <gtest/gtest.h>

#include "programs/common/core/program_arguments.h"

namespace gw::programs {
namespace {

// Collects what the parser's callbacks report during one run.
struct Parsed {
  std::optional<std::string> file;
  std::vector<std::string> values;
  bool quiet = false;
  bool help = false;
};

// Builds a command line with a repeatable --value option, a --quiet flag and at most one file.
// parse returns true when help was asked for.
Parsed parse(const std::vector<std::string>& args) {
  Parsed out;
  ProgramCommandLine line("gridwell-test", "a program under test.", "");
  line.option("--value", "V", "a value, again and again",
              [&](const std::string& v) { out.values.push_back(v); });
  line.flag("--quiet", "no value", [&] { out.quiet = true; });
  line.document(out.file, "FILE", "file", "the file to open");
  out.help = line.parse(args);
  return out;
}

TEST(ProgramCommandLine, OptionsWithValuesFlagsAndOneFile) {
  // --value takes either the next argument or everything after the first "=", so "--value=x=y"
  // gives "x=y" and "--value=" gives an empty value.
  Parsed p = parse({"--value", "-3,4", "a b.txt", "--value=x=y", "--value=", "--quiet"});
  EXPECT_EQ(p.file, "a b.txt");
  EXPECT_EQ(p.values, (std::vector<std::string>{"-3,4", "x=y", ""}));
  EXPECT_TRUE(p.quiet);
  EXPECT_FALSE(parse({}).file);
  EXPECT_EQ(parse({"-"}).file, "-") << "a lone dash names a file";
  EXPECT_TRUE(parse({"a", "-h"}).help);
  EXPECT_EQ(parse({"--value=", "--quiet"}).values, (std::vector<std::string>{""}))
      << "an empty value takes not the next argument";

  const std::vector<std::pair<std::vector<std::string>, std::string>> bad = {
      {{"--value"}, "--value needs a value"},      {{"--valuex"}, "unknown option --valuex"},
      {{"--quiet=1"}, "unknown option --quiet=1"}, {{"-q"}, "unknown option -q"},
      {{"a", "b"}, "one file at a time: a and b"}, {{"a", "--"}, "unknown option --"},
      {{"--quiet="}, "unknown option --quiet="},
  };
  // Each bad command line must throw ArgumentError with exactly this message; reaching ADD_FAILURE
  // means it was accepted.
  for (const auto& [args, message] : bad) {
    try {
      parse(args);
      ADD_FAILURE() << args[0];
    } catch (const ArgumentError& e) {
      EXPECT_EQ(e.what(), message);
    }
  }
}

TEST(ProgramCommandLine, QtOptionsAreLeftOutBeforeTheProgramReadsItsOwn) {
  // Qt options with a separate value (-platform offscreen, -qwindowtitle T) lose both words, and
  // -reverse and -style=fusion are removed. Double-dash options such as --style=mine stay.
  EXPECT_EQ(withoutQtOptions({"-platform", "offscreen", "a.dxf", "-reverse", "-style=fusion",
                              "--pick", "1,2", "-qwindowtitle", "T", "--style=mine"}),
            (std::vector<std::string>{"a.dxf", "--pick", "1,2", "--style=mine"}));
}

}  // namespace
}  // namespace gw::programs
