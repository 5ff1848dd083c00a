// A private session bus with a program of this very process on it: the test's own thread
// serves the probe while it waits for its answers, as a program and its caller would across
// two processes.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/bus/event_loop.h"
#include "platform/bus/program_client.h"
#include "platform/bus/program_server.h"
#include "platform/running_objects.h"
#include "probe_objects.h"
#include "tests/support/private_bus.h"

namespace gw::bus::testing {

inline constexpr const char* kProbeProgId = "Gridwell.Probe";

class BusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bus_ = std::make_unique<gw::testing::PrivateBus>();
    cookie_ = runningObjects().registerObject(kProbeProgId, probe);
    server = std::make_unique<ProgramServer>(ServerSetup{
        "probe-server", {{kProbeProgId, {"Gridwell.Probe.2"}}}, [this](const std::string& text) {
          notices.push_back(text);
        }});
  }
  void TearDown() override {
    forgetProgramConnections();
    server.reset();
    runningObjects().revoke(cookie_);
    bus_.reset();
  }

  // The probe as a caller in another process would reach it: through the bus.
  Variant remoteProbe(const char* progId = kProbeProgId) {
    ObjectRef found = findOnSessionBus(progId);
    EXPECT_NE(found, nullptr);
    return Variant(found);
  }

  // Turns this thread's bus loop until `condition` holds (or 10 s pass).
  static bool turnUntil(const std::function<bool()>& condition) {
    return gw::testing::waitUntil(
        condition, [] { EventLoop::forThisThread()->turn(10'000); }, std::chrono::seconds(10));
  }

  std::shared_ptr<Probe> probe = std::make_shared<Probe>();
  std::unique_ptr<ProgramServer> server;
  std::vector<std::string> notices;

 private:
  std::unique_ptr<gw::testing::PrivateBus> bus_;
  RunningObjectTable::Cookie cookie_ = 0;
};

}  // namespace gw::bus::testing
