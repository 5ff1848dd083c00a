// gridwell-office's command line.
#include "tools/office/office_arguments.h"

#include <gtest/gtest.h>

namespace gw::office {
namespace {

// One positional file; --select and --profile take the following argument as their value; --help
// and --force are flags.
TEST(OfficeArguments, TakesAFileWhatToSelectAndAProfile) {
  const OfficeArguments a =
      parseOfficeArguments({"book.xlsx", "--select", "B2:D7", "--profile", "/tmp/p"});
  EXPECT_EQ(a.file, "book.xlsx");
  EXPECT_EQ(a.select, "B2:D7");
  EXPECT_EQ(a.profile, "/tmp/p");
  // file tests false when no file is given.
  EXPECT_FALSE(parseOfficeArguments({}).file);
  EXPECT_TRUE(parseOfficeArguments({"--help"}).help);
  EXPECT_TRUE(parseOfficeArguments({"book.xlsx", "--force"}).force);
  EXPECT_FALSE(a.force);
}

// Each list must throw UsageError: a second file, an option with a missing or empty value, --force
// with no file or given a value, a lone "-", or an unknown option.
TEST(OfficeArguments, RefusesWhatItCannotDo) {
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"--select", "B2"},  // nothing to select in
                                             {"a.xlsx", "b.xlsx"},
                                             {"a.xlsx", "--select"},
                                             {"a.xlsx", "--select", ""},
                                             {"--profile"},
                                             {"--force"},  // nothing to open
                                             {"a.xlsx", "--force=1"},
                                             {"--select=", "a.xlsx"},  // an empty range
                                             {"-"},
                                             {"--frobnicate"}}) {
    SCOPED_TRACE(args.front());
    EXPECT_THROW(parseOfficeArguments(args), UsageError);
  }
}

// A span is START:END with both counted from zero and START no greater than END; 0:0, an empty
// span, is accepted. Anything else, including a cell range, gives a false result.
TEST(CharacterSpan, ReadsStartAndEndCountedFromZero) {
  EXPECT_EQ(characterSpan("5:60"), std::make_pair(5L, 60L));
  EXPECT_EQ(characterSpan("0:0"), std::make_pair(0L, 0L));
  for (const char* bad : {"60:5", "-1:3", "5", "a:b", "5:", ":5", "B2:D7"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(characterSpan(bad));
  }
}

}  // namespace
}  // namespace gw::office
