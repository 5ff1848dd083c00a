/*
 * Builds the byte strings a hostile or careless client sends on the program's private connection.
 * Most of them begin with the real handshake, so decoding gets as far as the part under test.
 * Messages are put together with the wire helpers, so each one is malformed in one place only.
 * Each entry also says whether the program or the caller closes the connection.
 */
#include "tests/support/hostile_inputs.h"

#include <random>
#include <string_view>

#include "platform/bus/protocol.h"
#include "tests/support/bus_wire.h"

namespace gw::testing {

namespace {

using gw::bus::kInvokeSignature;
using gw::bus::kObjectInterface;
using gw::bus::kProgramInterface;
using gw::bus::kProgramPath;

std::string randomBytes(std::size_t n) {
  // The seed is fixed, so every run sends the same bytes and a failure can be repeated.
  std::mt19937 random(31);
  std::string bytes(n, '\0');
  for (char& b : bytes) b = static_cast<char>(random() & 0xFF);
  return bytes;
}

std::string getActiveObject(const std::string& progId, std::uint32_t serial) {
  WireWriter body;
  body.string(progId);
  return methodCall({kProgramPath, kProgramInterface, "GetActiveObject", "s"}, body.bytes(),
                    serial);
}

std::string invoke(const std::string& path, std::string_view member, std::uint32_t serial) {
  // Kind 1 and argument 7 are the same for every call, and only the path, member and serial
  // change.
  return methodCall({path, kObjectInterface, "Invoke", kInvokeSignature}, invokeBody(member, 1, 7),
                    serial);
}

// No body follows, and only the header's length field claims 0x80000000 bytes.
std::string hugeBody(std::uint32_t serial) {
  return methodCall({kProgramPath, kProgramInterface, "GetActiveObject", "s"}, "", serial,
                    0x80000000u);
}

}  // namespace

std::vector<HostileInput> hostileInputs(const std::string& progId, const std::string& objectPath) {
  const std::string hello = clientHandshake();
  const std::string call = getActiveObject(progId, 1);
  // The lookup with serial 1 is the one that hands out this path, so an invoke sent before it
  // targets an object that was never given out.
  const std::string& probePath = objectPath;
  // The half message ends at half the encoded call, inside its header. The release sequence sends
  // an invoke before any lookup, the lookup, an invoke, a Release whose body is a 32-bit 1, an
  // invoke after that release, and a path with .. in it.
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

}  // namespace gw::testing
