// Writes the tagged values of a form stream into memory, choosing each value's tag as a reader
// of the format expects it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "codecs/options_file/form_tags.h"

namespace gw::options_file {

using Bytes = std::vector<std::uint8_t>;

class FormWriter {
 public:
  const Bytes& bytes() const { return bytes_; }
  std::size_t position() const { return bytes_.size(); }

  void byte(std::uint8_t value) { bytes_.push_back(value); }
  void tag(Tag value) { byte(static_cast<std::uint8_t>(value)); }
  void raw(std::string_view bytes);
  // Little-endian signed 32-bit, untagged.
  void int32(std::int32_t value);
  // Overwrites 4 bytes written before, at `offset`.
  void patchInt32(std::size_t offset, std::int32_t value);
  // Length byte and bytes (names, class names, identifiers' payload). At most 255 bytes.
  void shortString(std::string_view bytes);

  // Tagged values.
  // With the smallest of the tags Int8, Int16, Int32 that holds the value.
  void integer(std::int32_t value);
  void identifier(std::string_view name);
  void boolean(bool value);
  // A property text (UTF-8): ASCII as short text (up to 255 bytes) or long text; otherwise UTF-8
  // text when its UTF-8 form is shorter than twice its UTF-16 length, else wide text.
  void text(std::string_view utf8);
  // An entry of an item list: ASCII as short or long text, anything else as UTF-8 text.
  void itemText(std::string_view utf8);
  void set(std::span<const std::string_view> members);

 private:
  void asciiText(std::string_view ascii);
  void length(std::size_t n);

  Bytes bytes_;
};

}  // namespace gw::options_file
