// The command line of the window-less stand-in servers.
#include "tools/standin_server/server_arguments.h"

#include <gtest/gtest.h>

namespace gw::standin_server {
namespace {

// This option set takes a ProgID only if it contains a dot, and has no --busy.
const ServerOptionSet kBus = {
    .validProgId = [](const std::string& id) { return id.find('.') != id.npos; }};
// This set has no ProgID check, so --prog-id is unknown to it, and --busy is accepted.
const ServerOptionSet kCom = {.validProgId = {}, .busy = true};

TEST(ServerArguments, DocumentsSelectionsPicksAndTheOptionsOfEachServer) {
  // One call combines all three document kinds; options may take their value as the next argument
  // or after "=", as --select=2:9 does.
  ServerArguments a = parseServerArguments(
      {"--sheet", "b.xlsx", "--range", "B3:D5", "--word", "t.docx", "--select=2:9", "--cad",
       "--pick", "-1,2.5", "--prog-id", "Excel.Application.16"},
      kBus);
  EXPECT_TRUE(a.sheet);
  EXPECT_EQ(a.workbook, "b.xlsx");
  EXPECT_EQ(a.range, "B3:D5");
  EXPECT_EQ(a.text, "t.docx");
  EXPECT_EQ(a.selectSpan, std::make_pair(2L, 9L));
  EXPECT_TRUE(a.cad);
  // A --cad that is followed by an option, not a file name, leaves drawing empty.
  EXPECT_FALSE(a.drawing) << "--cad followed by an option opens a new drawing";
  EXPECT_EQ(a.picks, (std::vector<std::pair<double, double>>{{-1, 2.5}}));
  EXPECT_EQ(a.progIds, (std::vector<std::string>{"Excel.Application.16"}));

  // A --cad followed by a plain argument takes it as the drawing to open.
  EXPECT_EQ(parseServerArguments({"--cad", "in.dxf"}, kBus).drawing, "in.dxf");
  EXPECT_EQ(parseServerArguments({"--new-sheet", "--busy", "3"}, kCom).busyCalls, 3u);
  EXPECT_TRUE(parseServerArguments({"--help"}, kBus).help);
}

TEST(ServerArguments, RefusalsSayWhy) {
  struct Case {
    std::vector<std::string> args;
    std::string reason;
    // Cases that give no option set are checked against kBus.
    const ServerOptionSet* options = &kBus;
  };
  // An option the set lacks is reported as unknown, while a known option used with the wrong
  // document kind names the kind it belongs to; --select is accepted only when START <= END.
  const Case cases[] = {
      {{}, "nothing to serve"},
      {{"--sheet"}, "--sheet needs a value"},
      {{"--new-sheet", "--bogus"}, "unknown argument '--bogus'"},
      {{"--new-sheet", "book.xlsx"}, "unknown argument 'book.xlsx'"},
      {{"--new-sheet=1"}, "unknown argument '--new-sheet=1'"},
      {{"--text", "t", "--select", "9:3"}, "--select takes START:END with 0 <= START <= END"},
      {{"--cad", "--pick", "1;2"}, "--pick takes X,Y, not '1;2'"},
      {{"--new-sheet", "--pick", "1,2"}, "--pick belongs to --cad or --drawing"},
      {{"--cad", "--range", "A1"}, "--range belongs to --sheet"},
      {{"--cad", "--prog-id", "nodots"}, "--prog-id takes a ProgID, not 'nodots'"},
      {{"--cad", "--busy", "1"}, "unknown argument '--busy'"},
      {{"--cad", "--busy", "-1"}, "--busy takes a number of calls", &kCom},
      {{"--cad", "--prog-id", "A.B"}, "unknown argument '--prog-id'", &kCom},
  };
  // Each case must throw, and the reason must occur somewhere in the message; the arguments are
  // printed when either check fails.
  for (const Case& c : cases) {
    try {
      parseServerArguments(c.args, *c.options);
      ADD_FAILURE() << ::testing::PrintToString(c.args);
    } catch (const UsageError& e) {
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos)
          << e.what() << " / " << ::testing::PrintToString(c.args);
    }
  }
}

// The help text is built from the option set, so it lists only that server's options, and its
// first line has the form "name: about.".
TEST(ServerArguments, HelpListsTheOptionsOfTheServerItIsFor) {
  const std::string bus = serverHelp(kBus, "bus-server", "about.", "closing.");
  const std::string com = serverHelp(kCom, "com-server", "about.", "closing.");
  EXPECT_NE(bus.find("--prog-id ID"), std::string::npos) << bus;
  EXPECT_EQ(bus.find("--busy"), std::string::npos) << bus;
  EXPECT_NE(com.find("--busy N"), std::string::npos) << com;
  EXPECT_NE(com.find("com-server: about."), std::string::npos) << com;
}

}  // namespace
}  // namespace gw::standin_server
