// What a hostile or unlucky caller sends on a program's private connection: bytes that are no
// handshake, lengths that lie, names that are not UTF-8, calls on objects never handed out, half
// a message. For the bus tests and the soak run.
#pragma once

#include <string>
#include <vector>

namespace gw::testing {

struct HostileInput {
  const char* what;
  std::string bytes;
  // The bytes cannot be decoded: the program closes the connection while the caller keeps
  // it open. Otherwise the caller closes it after sending.
  bool programCloses;
};

// `progId`: what the lookups ask for; `objectPath`: the path of the object the first lookup
// hands out (kProgramPath/<Class>/1).
std::vector<HostileInput> hostileInputs(const std::string& progId, const std::string& objectPath);

}  // namespace gw::testing
