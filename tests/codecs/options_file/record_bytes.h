// Small builders and walkers of option records for the tests.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "codecs/options_file/form_writer.h"
#include "tests/support/bytes.h"

namespace gw::options_file::fixture {

using testing::le32;

// The length is kept in a single byte, so this builds a correct prefix only for strings of at most
// 255 bytes; longer ones wrap.
inline std::string shortString(std::string_view s) {
  return std::string(1, static_cast<char>(s.size())) + std::string(s);
}

// A record: name length, name, size, body.
inline std::string record(std::string_view name, std::string_view body) {
  // Both counts go through le32, so record("ab", "xyz") is 4 + 2 + 4 + 3 = 13 bytes.
  return le32(static_cast<std::int32_t>(name.size())) + std::string(name) +
         le32(static_cast<std::int32_t>(body.size())) + std::string(body);
}

inline std::string asString(const Bytes& bytes) {
  return {bytes.begin(), bytes.end()};
}
inline Bytes asBytes(std::string_view s) {
  return {s.begin(), s.end()};
}

struct Record {
  std::string name;
  std::string body;
};

// The records of a well-formed file, in order.
inline std::vector<Record> records(std::string_view file) {
  std::vector<Record> out;
  // Builds the number least significant byte first; file.at throws std::out_of_range if the file
  // ends inside a count.
  auto int32At = [&](std::size_t at) {
    std::uint32_t u = 0;
    for (std::size_t i = 0; i < 4; ++i)
      u |= std::uint32_t(std::uint8_t(file.at(at + i))) << (8 * i);
    return static_cast<std::size_t>(u);
  };
  // Each pass consumes 4 + name length + 4 + body size bytes, so a well-formed file ends exactly
  // at file.size().
  for (std::size_t at = 0; at < file.size();) {
    std::size_t nameLength = int32At(at);
    std::string name(file.substr(at + 4, nameLength));
    at += 4 + nameLength;
    std::size_t size = int32At(at);
    out.push_back({name, std::string(file.substr(at + 4, size))});
    at += 4 + size;
  }
  return out;
}

}  // namespace gw::options_file::fixture
