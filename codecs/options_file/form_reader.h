// Reads the tagged values of a form stream from memory. Every length is checked against the
// bytes that are there before anything is allocated; running out raises OptionsFileError.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "codecs/options_file/form_tags.h"

namespace gw::options_file {

class FormReader {
 public:
  explicit FormReader(std::span<const std::uint8_t> data) : data_(data) {}

  bool atEnd() const { return pos_ == data_.size(); }
  std::size_t remaining() const { return data_.size() - pos_; }

  std::uint8_t byte();
  Tag tag() { return static_cast<Tag>(byte()); }
  // Little-endian signed 32-bit, untagged.
  std::int32_t int32();
  // The next `n` bytes, which must be there.
  std::span<const std::uint8_t> take(std::size_t n);
  // Length byte and bytes, as they are.
  std::string shortString();
  // The signature "TPF0"; anything else is no state stream.
  void signature();

  // The payloads after a tag that was read already; `tag` must fit (isIntegerTag, isTextTag).
  std::int32_t integer(Tag tag);
  // A text of any of the four text tags as UTF-8: short and long texts are in code page 936.
  std::string text(Tag tag);
  // The member names of a set, after Tag::Set.
  std::vector<std::string> setMembers();

 private:
  std::int32_t length();

  std::span<const std::uint8_t> data_;
  std::size_t pos_ = 0;
};

}  // namespace gw::options_file
