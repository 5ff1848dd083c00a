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

  gw::testing::PrivateBus bus;
};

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
