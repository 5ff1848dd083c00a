/*
 * Writes D-Bus wire-format bytes by hand. WireWriter pads its buffer to each value's alignment,
 * counted from the buffer's own start, then appends the value. An array's length is reserved by
 * openArray and filled in by closeArray. methodCall pads its header to 8 before appending a body
 * from a separate writer, so the body's own offsets still line up.
 */
#include "tests/support/bus_wire.h"

#include <unistd.h>

#include <cstring>

namespace gw::testing {

void WireWriter::raw(const void* data, std::size_t size) {
  bytes_.append(static_cast<const char*>(data), size);
}

void WireWriter::align(std::size_t n) {
  while (bytes_.size() % n != 0) bytes_ += '\0';
}

void WireWriter::byte(std::uint8_t v) {
  raw(&v, 1);
}

void WireWriter::i16(std::int16_t v) {
  align(2);
  raw(&v, 2);
}

void WireWriter::u32(std::uint32_t v) {
  align(4);
  raw(&v, 4);
}

void WireWriter::f64(double v) {
  align(8);
  raw(&v, 8);
}

void WireWriter::string(std::string_view v) {
  u32(static_cast<std::uint32_t>(v.size()));
  raw(v.data(), v.size());
  byte(0);
}

void WireWriter::signature(std::string_view v) {
  byte(static_cast<std::uint8_t>(v.size()));
  raw(v.data(), v.size());
  byte(0);
}

WireWriter::ArrayMark WireWriter::openArray(std::size_t elementAlign) {
  ArrayMark mark;
  // The length is first written as zero, and lengthAt points back at those four bytes so that
  // closeArray can overwrite them.
  u32(0);
  mark.lengthAt = bytes_.size() - 4;
  // Padding is written even when the array ends up empty, and start comes after it, so the length
  // leaves it out.
  align(elementAlign);
  mark.start = bytes_.size();
  return mark;
}

void WireWriter::closeArray(ArrayMark mark) {
  // The length counts the elements only, not the padding before the first.
  const auto length = static_cast<std::uint32_t>(bytes_.size() - mark.start);
  std::memcpy(bytes_.data() + mark.lengthAt, &length, 4);
}

std::string methodCall(const CallHeader& header, const std::string& body, std::uint32_t serial,
                       std::uint32_t claimedBodyLength) {
  WireWriter w;
  // The first bytes are 'l' for little-endian, the message type, flags 0 and the protocol version.
  // u32 then puts the body length at offset 4 and the serial at 8, so the field array's length
  // sits at 12 and its first struct at 16.
  w.byte('l');
  w.byte(1);  // method call
  w.byte(0);
  w.byte(1);  // protocol version
  w.u32(claimedBodyLength == UINT32_MAX ? static_cast<std::uint32_t>(body.size())
                                        : claimedBodyLength);
  w.u32(serial);
  const WireWriter::ArrayMark fields = w.openArray(8);
  auto field = [&](std::uint8_t code, const char* type, const std::string& value) {
    // An empty value writes no field at all, so a header given an empty signature carries no
    // signature field.
    if (value.empty()) return;
    w.openStruct();
    w.byte(code);
    w.signature(type);
    // A signature-typed value uses the one-byte length form, and paths and strings use the
    // four-byte one.
    if (*type == 'g')
      w.signature(value);
    else
      w.string(value);
  };
  field(1, "o", header.path);
  field(2, "s", header.interface);
  field(3, "s", header.member);
  field(8, "g", header.signature);
  w.closeArray(fields);
  // The body has to start on an 8-byte boundary.
  w.align(8);
  return w.bytes() + body;
}

std::string clientHandshake() {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string uidHex;
  // EXTERNAL takes the user id's decimal digits hex-encoded, so uid 1000 becomes 31303030. The
  // leading NUL byte has to come before any auth command.
  for (char c : std::to_string(geteuid())) {
    uidHex += kHex[static_cast<unsigned char>(c) >> 4];
    uidHex += kHex[static_cast<unsigned char>(c) & 0xF];
  }
  return std::string(1, '\0') + "AUTH EXTERNAL " + uidHex + "\r\nBEGIN\r\n";
}

std::string invokeBody(std::string_view member, std::uint8_t kind, std::int32_t argument) {
  WireWriter w;
  w.string(member);
  w.byte(kind);
  // Positional arguments are an array of variants, each one a signature followed by its value. A
  // variant aligns to 1, so no padding comes before the first.
  const WireWriter::ArrayMark args = w.openArray(1);
  w.signature("i");
  w.i32(argument);
  w.closeArray(args);
  // The named-argument array stays empty, but its 8-byte padding is still written.
  const WireWriter::ArrayMark named = w.openArray(8);
  w.closeArray(named);
  return w.bytes();
}

}  // namespace gw::testing
