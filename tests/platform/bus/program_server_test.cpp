// A program's names on the bus: a second program for a ProgID waits behind the first and
// takes over when it ends; a caller outside our code sees the documented interface and is
// released when it leaves the bus.
#include <gtest/gtest.h>

#include "bus_fixture.h"
#include "platform/automation.h"
#include "platform/bus/bus_names.h"
#include "platform/bus/protocol.h"

namespace gw::bus::testing {
namespace {

using ProgramNames = BusTest;

TEST_F(ProgramNames, ASecondProgramQueuesAndTakesOverWhenTheFirstEnds) {
  EXPECT_TRUE(server->owns(kProbeProgId));
  EXPECT_TRUE(server->owns("GRIDWELL.PROBE.2"));
  std::vector<std::string> secondNotices;
  auto second = std::make_unique<ProgramServer>(
      ServerSetup{"second-server", {{kProbeProgId, {}}}, [&](const std::string& text) {
                    secondNotices.push_back(text);
                  }});
  EXPECT_FALSE(second->owns(kProbeProgId));
  ASSERT_EQ(secondNotices.size(), 1u);
  EXPECT_EQ(secondNotices[0],
            "second-server: Gridwell.Probe is served by another program; this one waits and "
            "takes over when that one ends");
  // Callers still reach the first.
  EXPECT_EQ(Variant(findOnSessionBus(kProbeProgId)).call("Echo", {1}), Variant(std::int32_t{1}));
  EXPECT_EQ(probe->calls.size(), 1u);

  forgetProgramConnections();
  server.reset();
  EXPECT_TRUE(turnUntil([&] { return second->owns(kProbeProgId); }));
  EXPECT_EQ(secondNotices.back(), "second-server: now serves Gridwell.Probe");
  // The same object of this process answers, through the second program now.
  probe->calls.clear();
  EXPECT_EQ(Variant(findOnSessionBus(kProbeProgId)).call("Echo", {2}), Variant(std::int32_t{2}));
  EXPECT_EQ(probe->calls.size(), 1u);
  forgetProgramConnections();
}

TEST_F(ProgramNames, AProgIdThatCannotBeABusNameIsRefused) {
  EXPECT_THROW(ProgramServer(ServerSetup{"bad", {{"", {}}}, {}}), BusError);
}

TEST_F(ProgramNames, OtherBusToolsSeeTheInterfaceAndAreReleasedWhenTheyLeave) {
  const std::string name = *busNameOf(kProbeProgId);
  const std::filesystem::path folder = ::testing::TempDir();
  auto runTool = [&](std::vector<std::string> argv) {
    gw::testing::ChildProgram tool(std::move(argv), folder);
    EXPECT_TRUE(turnUntil([&] { return !tool.running(); }));
    EXPECT_EQ(tool.wait(std::chrono::seconds(1)), 0) << tool.errorOutput();
    return tool.output();
  };
  const std::string introspection =
      runTool({"gdbus", "introspect", "--session", "--dest", name, "--object-path", kProgramPath});
  EXPECT_NE(introspection.find("interface org.gridwell.Automation.Program"), std::string::npos)
      << introspection;
  EXPECT_NE(introspection.find("GetActiveObject(in  s progId,"), std::string::npos);
  EXPECT_NE(introspection.find("out o object"), std::string::npos);

  const std::string answer =
      runTool({"gdbus", "call", "--session", "--dest", name, "--object-path", kProgramPath,
               "--method", "org.gridwell.Automation.Program.GetActiveObject", "Gridwell.Probe"});
  EXPECT_EQ(answer, "(objectpath '/org/gridwell/Automation/Probe/1',)\n");
  // gdbus has left the bus: what it was handed is released.
  EXPECT_TRUE(turnUntil([&] { return server->exportedCount() == 0; }));
}

}  // namespace
}  // namespace gw::bus::testing
