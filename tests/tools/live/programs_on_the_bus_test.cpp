// Programs in other processes as this process reaches them through getActiveObject: a program
// that ends while its objects are held, and one started again afterwards.
#include <gtest/gtest.h>

#include <csignal>
#include <thread>

#include "platform/automation.h"
#include "platform/bus/event_loop.h"
#include "platform/bus/program_client.h"
#include "tests/support/private_bus.h"

namespace gw::bus {
namespace {

using gw::testing::ChildProgram;

class ProgramsOnTheBus : public ::testing::Test {
 protected:
  void SetUp() override { useSessionBus(); }
  void TearDown() override { forgetProgramConnections(); }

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
    arguments.insert(arguments.begin(), GW_STANDIN_SERVER);
    auto server = std::make_unique<ChildProgram>(std::move(arguments), bus.folder());
    EXPECT_TRUE(
        gw::testing::waitUntil([&] { return gw::testing::nameHasOwner(busName); },
                               [] { std::this_thread::sleep_for(std::chrono::milliseconds(5)); }));
    return server;
  }

  gw::testing::PrivateBus bus;
};

TEST_F(ProgramsOnTheBus, TextsWithNoncharactersGoToAProgramAndComeBackWhole) {
  auto server = startServer({"--new-sheet", "--cad"}, "org.gridwell.progid.excel.application");
  ASSERT_TRUE(gw::testing::nameHasOwner("org.gridwell.progid.autocad.application"));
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

  auto again = startWordServer();
  EXPECT_EQ(getActiveObject("Word.Application").get("Selection").get("Text").toUtf8(), text);
}

}  // namespace
}  // namespace gw::bus
