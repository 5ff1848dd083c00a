// D-Bus messages written byte by byte, as a careless or hostile caller could send them: names
// that are not UTF-8, paths with "..", lengths that lie. Little-endian only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace gw::testing {

// Values in the D-Bus wire format, each aligned as its type asks (offsets count from the
// start of what is written, which starts a message body or a header).
class WireWriter {
 public:
  const std::string& bytes() const { return bytes_; }

  void align(std::size_t n);
  void byte(std::uint8_t v);
  void boolean(bool v) { u32(v ? 1 : 0); }
  void i16(std::int16_t v);
  void u32(std::uint32_t v);
  void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
  void f64(double v);
  // A string or object path: its byte length, the bytes as given, a NUL.
  void string(std::string_view v);
  void signature(std::string_view v);
  // An array: open() writes a length to be filled in by close(); `elementAlign` is the
  // alignment of its element type (8 for a struct or dict entry).
  struct ArrayMark {
    std::size_t lengthAt = 0;
    std::size_t start = 0;  // of the first element, after the padding
  };
  ArrayMark openArray(std::size_t elementAlign);
  void closeArray(ArrayMark mark);
  void openStruct() { align(8); }

 private:
  void raw(const void* data, std::size_t size);
  std::string bytes_;
};

// The header fields of a method call, each written only when not empty.
struct CallHeader {
  std::string path;
  std::string interface;
  std::string member;
  std::string signature;
};

// A whole method call: header, padding, `body` (written for `header.signature`). A
// `claimedBodyLength` other than UINT32_MAX is written in place of the body's real length.
std::string methodCall(const CallHeader& header, const std::string& body, std::uint32_t serial,
                       std::uint32_t claimedBodyLength = UINT32_MAX);

// The client's side of the handshake of a private connection (EXTERNAL, this user), ending in
// BEGIN: what is written after it is read as messages.
std::string clientHandshake();

// The body of Invoke (member, kind, one 32-bit integer argument, no named arguments).
std::string invokeBody(std::string_view member, std::uint8_t kind, std::int32_t argument);

}  // namespace gw::testing
