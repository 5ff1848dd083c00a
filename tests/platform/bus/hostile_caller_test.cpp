// Callers that send what cannot be decoded, or vanish half-way: the program closes their
// connection, releases what it handed them, sleeps while nothing is ready and goes on serving.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <random>

#include "bus_fixture.h"
#include "platform/bus/protocol.h"
#include "tests/support/bus_wire.h"

namespace gw::bus::testing {
namespace {

using gw::testing::CallHeader;
using gw::testing::clientHandshake;
using gw::testing::invokeBody;
using gw::testing::methodCall;
using gw::testing::WireWriter;

std::string randomBytes(std::size_t n) {
  std::mt19937 random(31);
  std::string bytes(n, '\0');
  for (char& b : bytes) b = static_cast<char>(random() & 0xFF);
  return bytes;
}

std::string getActiveObject(std::uint32_t serial) {
  WireWriter body;
  body.string(kProbeProgId);
  return methodCall({kProgramPath, kProgramInterface, "GetActiveObject", "s"}, body.bytes(),
                    serial);
}

std::string invoke(const std::string& path, std::string_view member, std::uint32_t serial) {
  return methodCall({path, kObjectInterface, "Invoke", kInvokeSignature}, invokeBody(member, 1, 7),
                    serial);
}

std::string hugeBody(std::uint32_t serial) {
  return methodCall({kProgramPath, kProgramInterface, "GetActiveObject", "s"}, "", serial,
                    0x80000000u);
}

struct HostileCase {
  const char* what;
  std::string bytes;
  // The bytes cannot be decoded: the program closes the connection while the caller keeps
  // it open. Otherwise the caller closes it after sending.
  bool programCloses;
};

std::vector<HostileCase> hostileCases() {
  const std::string hello = clientHandshake();
  const std::string call = getActiveObject(1);
  const std::string probePath = std::string(kProgramPath) + "/Probe/1";
  return {
      {"random bytes instead of the handshake", randomBytes(4096), true},
      {"random bytes after the handshake", hello + randomBytes(4096), true},
      {"a header announcing a 2 GB body", hello + hugeBody(1), true},
      {"half a message, then the caller goes", hello + call.substr(0, call.size() / 2), false},
      {"a member name that is not UTF-8",
       hello + methodCall({kProgramPath, kProgramInterface,
                           "Get\xff\xfe"
                           "ActiveObject",
                           ""},
                          "", 1),
       false},
      {"an object path with ..",
       hello + methodCall({"/org/gridwell/../Automation", kProgramInterface, "GetActiveObject", ""},
                          "", 1),
       false},
      {"a member name with a NUL", hello + invoke(probePath, std::string("Ec\0ho", 5), 1), false},
      {"calls on objects never given and released",
       hello + invoke(probePath, "Echo", 1) + call + invoke(probePath, "Echo", 3) +
           methodCall({probePath, kObjectInterface, "Release", "u"}, std::string("\1\0\0\0", 4),
                      4) +
           invoke(probePath, "Echo", 5) + invoke(probePath + "/../1", "Echo", 6),
       false},
      {"an object handed out, then a body of 2 GB",
       hello + call + invoke(probePath, "Echo", 2) + hugeBody(3), true},
  };
}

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
  for (const HostileCase& c : hostileCases()) {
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
