// The tags that begin each value of a form stream.
#pragma once

#include <cstdint>

namespace gw::options_file {

enum class Tag : std::uint8_t {
  End = 0,   // ends a list, a property list, a set member list
  List = 1,  // values until End
  Int8 = 2,
  Int16 = 3,
  Int32 = 4,
  ShortText = 6,  // 1 length byte, system code page
  Ident = 7,      // 1 length byte, ASCII
  False = 8,
  True = 9,
  Set = 11,       // short strings ended by an empty one
  LongText = 12,  // 4-byte length, system code page
  WideText = 18,  // 4-byte count of UTF-16 code units, UTF-16LE
  Utf8Text = 20,  // 4-byte length, UTF-8
};

constexpr bool isIntegerTag(Tag tag) {
  return tag == Tag::Int8 || tag == Tag::Int16 || tag == Tag::Int32;
}

constexpr bool isTextTag(Tag tag) {
  return tag == Tag::ShortText || tag == Tag::LongText || tag == Tag::WideText ||
         tag == Tag::Utf8Text;
}

// The four bytes a state stream begins with.
inline constexpr char kSignature[] = "TPF0";

}  // namespace gw::options_file
