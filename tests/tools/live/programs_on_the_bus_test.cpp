// Programs in other processes as this process reaches them through getActiveObject: a program
// that ends while its objects are held, and one started again afterwards.
#include <gtest/gtest.h>

#include <csignal>
#include <thread>

#include "platform/automation.h"
#include "platform/bus/bus_names.h"
#include "platform/bus/connection.h"
#include "platform/bus/event_loop.h"
#include "platform/bus/program_client.h"
#include "platform/run_call_limit.h"
#include "tests/support/private_bus.h"

namespace gw::bus {
namespace {

using gw::testing::ChildProgram;

class ProgramsOnTheBus : public ::testing::Test {
 protected:
  void SetUp() override { useSessionBus(); }
  void TearDown() override { forgetProgramConnections(); }

  // Returns once the word bus name has an owner. EXPECT is used here because gtest's ASSERT macros
  // need a function returning void.
  std::unique_ptr<ChildProgram> startWordServer() {
    auto server = std::make_unique<ChildProgram>(
        std::vector<std::string>{GW_STANDIN_SERVER, "--text", GW_TEST_DOCUMENTS "/site-notes.txt"},
        bus.folder());
    EXPECT_TRUE(gw::testing::waitUntil(
        [&] { return gw::testing::nameHasOwner("org.gridwell.progid.word.application"); },
        [] { std::this_thread::sleep_for(std::chrono::milliseconds(5)); }));
    return server;
  }

  // A stand-in server with these arguments, once it holds `progId`'s bus name.
  std::unique_ptr<ChildProgram> startServer(std::vector<std::string> arguments,
                                            const std::string& busName) {
    // The server executable goes first, as the program that the arguments are given to.
    arguments.insert(arguments.begin(), GW_STANDIN_SERVER);
    auto server = std::make_unique<ChildProgram>(std::move(arguments), bus.folder());
    EXPECT_TRUE(
        gw::testing::waitUntil([&] { return gw::testing::nameHasOwner(busName); },
                               [] { std::this_thread::sleep_for(std::chrono::milliseconds(5)); }));
    return server;
  }

  gw::testing::PrivateBus bus;
};

TEST_F(ProgramsOnTheBus, AStoppedProgramFailsARunOnceWithinOneLimitAndDropsWhatWasGivenUp) {
  auto server = startServer({"--cad"}, "org.gridwell.progid.autocad.application");
  const Variant cad = getActiveObject("AutoCAD.Application");
  const Variant space = cad.get("ActiveDocument").get("ModelSpace");
  const std::int32_t before = space.get("Count").toInt32();
  // 1'000'000 is the one-second limit that the expected messages name.
  const auto limit = std::chrono::seconds(1);
  setCallTimeout(1'000'000);

  // SIGSTOP freezes the server without releasing its bus name, so calls get no answer instead of
  // an error.
  server->kill(SIGSTOP);
  const auto start = std::chrono::steady_clock::now();
  {
    // Within one RunCallLimit, the first call waits out the limit. The second fails at once,
    // naming the earlier timeout, so the whole block stays under 2 seconds.
    RunCallLimit run;
    // The run's work, then its tidying up: the program is waited for once.
    try {
      space.call("AddText", {"given up", SafeArray::ofDoubles({1, 2, 0}), 2.5});
      ADD_FAILURE() << "answered by a stopped program";
    } catch (const AutomationError& e) {
      EXPECT_STREQ(e.what(),
                   "AutoCAD.Application did not answer ModelSpace.AddText within 1 second");
    }
    try {
      cad.call("Update");
      ADD_FAILURE() << "answered by a stopped program";
    } catch (const AutomationError& e) {
      EXPECT_STREQ(e.what(),
                   "AutoCAD.Application did not answer within 1 second earlier in this run: "
                   "Application.Update is not called");
    }
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, 2 * limit);

  // Going on, the program reads the calls given up on and does not make them; a new run is
  // served as usual.
  server->kill(SIGCONT);
  setCallTimeout(120'000'000);
  RunCallLimit next;
  EXPECT_EQ(space.get("Count").toInt32(), before);
  space.call("AddText", {"wanted", SafeArray::ofDoubles({1, 2, 0}), 2.5});
  EXPECT_EQ(space.get("Count").toInt32(), before + 1);
}

// A compatible program's ProgID given to the server reaches the application it stands for; one
// of an application the server does not serve is refused.
TEST_F(ProgramsOnTheBus, ACompatibleProgramsProgIdReachesTheApplicationItStandsFor) {
  // busNameOf yields an optional here; its value is the name the server must hold before the test
  // goes on.
  auto server = startServer({"--cad", "--prog-id", "ZWCAD.Application"},
                            *bus::busNameOf("ZWCAD.Application"));
  EXPECT_EQ(getActiveObject("ZWCAD.Application").get("ActiveDocument").get("Name").toUtf8(),
            getActiveObject("AutoCAD.Application").get("ActiveDocument").get("Name").toUtf8());
  // A lower-case ProgID reaches the same application.
  EXPECT_TRUE(getActiveObject("zwcad.application").get("ActiveDocument").get("Utility").isObject());
}

TEST_F(ProgramsOnTheBus, TextsWithNoncharactersGoToAProgramAndComeBackWhole) {
  auto server = startServer({"--new-sheet", "--cad"}, "org.gridwell.progid.excel.application");
  ASSERT_TRUE(gw::testing::nameHasOwner("org.gridwell.progid.autocad.application"));
  // Noncharacters U+FDD0 and U+FFFE, U+1FFFF (outside the BMP, so a surrogate pair in UTF-16) and
  // a CJK character. Each must survive Value, Text and the drawn TextString unchanged.
  const std::u16string text = u"A\uFDD0B\uFFFE \U0001FFFF 表";
  const Variant cell = getActiveObject("Excel.Application").get("ActiveSheet").get("Range", {"B2"});
  cell.put("Value", Variant(text));
  EXPECT_EQ(cell.get("Value"), Variant(text));
  EXPECT_EQ(cell.get("Text"), Variant(text));

  const Variant space =
      getActiveObject("AutoCAD.Application").get("ActiveDocument").get("ModelSpace");
  const Variant drawn = space.call("AddText", {text, SafeArray::ofDoubles({1, 2, 0}), 2.5});
  EXPECT_EQ(drawn.get("TextString"), Variant(text));
}

TEST_F(ProgramsOnTheBus, AProgramThatEndsWhileItsObjectsAreHeldGivesAClearErrorAndMayComeBack) {
  auto server = startWordServer();
  const Variant word = getActiveObject("Word.Application");
  const Variant selection = word.get("Selection");
  const std::string text = selection.get("Text").toUtf8();
  EXPECT_FALSE(text.empty());

  // SIGKILL gives the server no chance to leave the bus. Held objects must still fail with a
  // message naming the program and the member.
  server->kill(SIGKILL);
  ASSERT_TRUE(server->wait(std::chrono::seconds(10)));
  try {
    selection.get("Text");
    FAIL() << "answered by a program that has ended";
  } catch (const AutomationError& e) {
    EXPECT_EQ(std::string(e.what()), "The program serving Word.Application has gone: " +
                                         std::string(selection.toObject()->className()) +
                                         ".Text cannot be called");
  }
  EXPECT_THROW(word.get("Name"), AutomationError);
  try {
    getActiveObject("Word.Application");
    FAIL() << "found a program that has ended";
  } catch (const AutomationError& e) {
    EXPECT_EQ(std::string(e.what()),
              "Operation unavailable: no running object is registered as 'Word.Application'");
  }

  // A restarted server is found again under the same ProgID and serves the same document text.
  auto again = startWordServer();
  EXPECT_EQ(getActiveObject("Word.Application").get("Selection").get("Text").toUtf8(), text);
}

}  // namespace
}  // namespace gw::bus
