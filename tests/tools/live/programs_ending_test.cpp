// The desktop programs ended from outside: SIGTERM ends them as quitting does, withdrawn from the
// bus and without the private socket folder they serve through left behind.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "tests/support/private_bus.h"

namespace gw::testing {
namespace {

namespace fs = std::filesystem;

// The programs' socket folders in `folder` ("gridwell-bus.PID.XXXXXX").
std::size_t socketFolders(const fs::path& folder) {
  std::size_t n = 0;
  for (const auto& entry : fs::directory_iterator(folder))
    n += entry.path().filename().string().rfind("gridwell-bus.", 0) == 0 ? 1 : 0;
  return n;
}

TEST(DesktopProgramsEnding, OnSigtermTheyLeaveTheBusAndRemoveTheirSocketFolders) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const struct {
    const char* program;
    const char* busName;
  } programs[] = {{GW_SHEET_PROGRAM, "org.gridwell.progid.excel.application"},
                  {GW_CAD_PROGRAM, "org.gridwell.progid.autocad.application"}};
  for (const auto& p : programs) {
    SCOPED_TRACE(p.program);
    PrivateBus bus;
    ChildProgram program({p.program}, bus.folder());
    const auto pause = [] { std::this_thread::sleep_for(std::chrono::milliseconds(5)); };
    ASSERT_TRUE(waitUntil([&] { return nameHasOwner(p.busName); }, pause)) << program.errorOutput();
    EXPECT_EQ(socketFolders(bus.folder()), 1u);

    program.kill(SIGTERM);
    const std::optional<int> status = program.wait(std::chrono::seconds(20));
    ASSERT_TRUE(status) << "still running";
    EXPECT_EQ(*status, 128 + SIGTERM);
    EXPECT_EQ(socketFolders(bus.folder()), 0u) << program.errorOutput();
    EXPECT_FALSE(nameHasOwner(p.busName));
  }
}

}  // namespace
}  // namespace gw::testing
