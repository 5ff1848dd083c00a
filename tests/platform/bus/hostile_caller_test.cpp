// Callers that send what cannot be decoded, what would grow many times once decoded, or vanish
// half-way: the program refuses the call or closes their connection, releases what it handed
// them, sleeps while nothing is ready and goes on serving.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "bus_fixture.h"
#include "platform/bus/protocol.h"
#include "tests/support/bus_wire.h"
#include "tests/support/hostile_inputs.h"

namespace gw::bus::testing {
namespace {

using gw::testing::HostileInput;
using gw::testing::hostileInputs;

class HostileCallers : public BusTest {
 protected:
  int connectRaw() {
    const std::string path = server->peerSocket().string();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    EXPECT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    return fd;
  }

  // Whether the program has closed its end: what it wrote is read, then the end of the stream.
  static bool closedByProgram(int fd) {
    char buffer[4096];
    for (;;) {
      const ssize_t n = recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
      if (n == 0) return true;
      if (n < 0) return false;
    }
  }

  // How often the loop wakes in `span` while nothing is sent: a few times, not thousands.
  static int wakesWhileIdle(std::chrono::milliseconds span) {
    int wakes = 0;
    const auto end = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < end) {
      EventLoop::forThisThread()->turn(50'000);
      ++wakes;
    }
    return wakes;
  }
};

TEST_F(HostileCallers, UndecodableBytesCloseTheConnectionAndReleaseItsObjects) {
  for (const HostileInput& c :
       hostileInputs(kProbeProgId, std::string(kProgramPath) + "/Probe/1")) {
    SCOPED_TRACE(c.what);
    const int fd = connectRaw();
    ASSERT_TRUE(turnUntil([&] { return server->callerConnections() == 1; }));
    ASSERT_EQ(write(fd, c.bytes.data(), c.bytes.size()), static_cast<ssize_t>(c.bytes.size()));
    if (c.programCloses) {
      EXPECT_TRUE(turnUntil([&] { return server->callerConnections() == 0; }));
      EXPECT_TRUE(turnUntil([&] { return closedByProgram(fd); }));
      close(fd);
    } else {
      wakesWhileIdle(std::chrono::milliseconds(100));  // the program reads what was sent
      close(fd);
      EXPECT_TRUE(turnUntil([&] { return server->callerConnections() == 0; }));
    }
    EXPECT_TRUE(turnUntil([&] { return server->exportedCount() == 0; }));
    EXPECT_LT(wakesWhileIdle(std::chrono::milliseconds(300)), 20);
  }
  // What could be decoded was served: the call on the object while it was handed out.
  EXPECT_TRUE(std::any_of(probe->calls.begin(), probe->calls.end(), [](const ReceivedCall& c) {
    return c.member == "Echo" && c.args.size() == 1 && c.args[0].value == Variant(7);
  }));
  // Whoever comes next is served as usual.
  EXPECT_EQ(remoteProbe().call("Echo", {5}), Variant(std::int32_t{5}));
  forgetProgramConnections();
}

TEST_F(HostileCallers, ACallerThatNeverReadsItsAnswersIsClosedBeforeTheyPileUp) {
  const int fd = connectRaw();
  ASSERT_TRUE(turnUntil([&] { return server->callerConnections() == 1; }));
  // Lookups of a long ProgID, each answered with an error that repeats it (4 KB an answer).
  gw::testing::WireWriter body;
  body.string(std::string(4096, 'x'));
  const std::string lookup = gw::testing::methodCall(
      {kProgramPath, kProgramInterface, "GetActiveObject", "s"}, body.bytes(), 1);
  std::string stream = gw::testing::clientHandshake();
  for (int i = 0; i < 4000; ++i) stream += lookup;  // 16 MB of answers if all were kept
  std::size_t sent = 0;
  bool refused = false;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (sent < stream.size() && !refused && std::chrono::steady_clock::now() < end) {
    const ssize_t n =
        send(fd, stream.data() + sent, stream.size() - sent, MSG_DONTWAIT | MSG_NOSIGNAL);
    if (n > 0) sent += static_cast<std::size_t>(n);
    refused = n < 0 && errno != EAGAIN;
    EventLoop::forThisThread()->turn(1'000);
  }
  EXPECT_TRUE(turnUntil([&] { return server->callerConnections() == 0; }));
  EXPECT_LT(sent, stream.size());  // closed long before all the calls were taken
  close(fd);
  EXPECT_EQ(remoteProbe().call("Echo", {8}), Variant(std::int32_t{8}));
  forgetProgramConnections();
}

// A value nested `depth` arrays of variants deep.
Variant nestedArrays(int depth) {
  Variant v(std::int32_t{1});
  for (int i = 0; i < depth; ++i) v = Variant(SafeArray::ofVariants({v}));
  return v;
}

TEST_F(HostileCallers, MessagesThatWouldGrowManyTimesOnceDecodedAreRefusedWithAClearError) {
  std::vector<Arg> tooManyArguments(kMostArguments + 1, Arg(Variant()));
  std::vector<Arg> tooManyNamed(kMostArguments, Arg(Variant()));
  tooManyNamed.push_back(named("Mode", 1));
  struct Case {
    const char* what;
    std::vector<Arg> args;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"arguments", tooManyArguments,
       "Probe.Echo was sent more than 256 arguments, more than one call may carry"},
      {"named after positional", tooManyNamed,
       "Probe.Echo was sent more than 256 arguments, more than one call may carry"},
      {"array elements",
       {Arg(Variant(SafeArray::ofVariants(std::vector<Variant>(kMostValuesPerMessage))))},
       "A received message holds more than 65536 values, more than one message may carry"},
      {"nesting",
       {Arg(nestedArrays(kMostArrayNesting + 1))},
       "A received array nests arrays more than 32 deep, deeper than one message may carry"},
  };
  Variant p = remoteProbe();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      p.call("Echo", c.args);
      ADD_FAILURE() << "taken";
    } catch (const AutomationError& e) {
      EXPECT_EQ(std::string(e.what()), c.error);
    }
    EXPECT_TRUE(probe->calls.empty()) << "the object was called";
  }
  // Up to the bounds, everything is taken; and the program goes on serving.
  const std::vector<Arg> most(kMostArguments, Arg(Variant(std::int16_t{2})));
  EXPECT_EQ(p.call("Echo", most), Variant(std::int16_t{2}));
  const Variant deepest = nestedArrays(kMostArrayNesting);
  EXPECT_EQ(p.call("Echo", {deepest}), deepest);
  EXPECT_EQ(server->callerConnections(), 1u);
  forgetProgramConnections();
}

TEST_F(HostileCallers, ConnectionsBeyondTheLimitAreRefusedAndTheProgramGoesOn) {
  std::vector<int> fds;
  for (std::size_t i = 0; i < ProgramServer::kMostCallers + 8; ++i) fds.push_back(connectRaw());
  EXPECT_TRUE(turnUntil([&] {
    return server->callerConnections() == ProgramServer::kMostCallers &&
           closedByProgram(fds.back());
  }));
  for (int fd : fds) close(fd);
  EXPECT_TRUE(turnUntil([&] { return server->callerConnections() == 0; }));
  EXPECT_EQ(remoteProbe().call("Echo", {6}), Variant(std::int32_t{6}));
  forgetProgramConnections();
}

}  // namespace
}  // namespace gw::bus::testing
