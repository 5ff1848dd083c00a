/*
 * Builds a form stream in a growing byte vector: primitives append raw bytes, and the tagged
 * writers put a Tag byte before a payload sized to fit, in the shapes FormReader decodes. position
 * and patchInt32 let a caller reserve a 4-byte field and fill it once the bytes after it are
 * written.
 */
#include "codecs/options_file/form_writer.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "platform/text.h"

namespace gw::options_file {

namespace {

bool isAscii(std::u16string_view text) {
  return std::all_of(text.begin(), text.end(), [](char16_t c) { return c < 0x80; });
}

}  // namespace

void FormWriter::raw(std::string_view bytes) {
  bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

void FormWriter::int32(std::int32_t value) {
  auto u = static_cast<std::uint32_t>(value);
  // Least significant byte first: 513 is written 01 02 00 00.
  for (int shift = 0; shift < 32; shift += 8) byte(static_cast<std::uint8_t>(u >> shift));
}

void FormWriter::patchInt32(std::size_t offset, std::int32_t value) {
  auto u = static_cast<std::uint32_t>(value);
  // at() raises std::out_of_range when those four bytes were never written.
  for (std::size_t i = 0; i < 4; ++i)
    bytes_.at(offset + i) = static_cast<std::uint8_t>(u >> (8 * i));
}

void FormWriter::shortString(std::string_view bytes) {
  if (bytes.size() > 255) throw std::length_error("a short string holds at most 255 bytes");
  byte(static_cast<std::uint8_t>(bytes.size()));
  raw(bytes);
}

void FormWriter::length(std::size_t n) {
  if (n > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    throw std::length_error("a text of the options file holds less than 2 GiB");
  }
  int32(static_cast<std::int32_t>(n));
}

void FormWriter::integer(std::int32_t value) {
  // Picks the narrowest tag: 100 takes Int8 and 2 bytes in all, 1000 takes Int16 and 3 bytes,
  // 70000 takes Int32 and 5 bytes.
  if (value >= -128 && value <= 127) {
    tag(Tag::Int8);
    byte(static_cast<std::uint8_t>(value));
  } else if (value >= -32768 && value <= 32767) {
    tag(Tag::Int16);
    auto u = static_cast<std::uint16_t>(value);
    byte(static_cast<std::uint8_t>(u));
    byte(static_cast<std::uint8_t>(u >> 8));
  } else {
    tag(Tag::Int32);
    int32(value);
  }
}

void FormWriter::identifier(std::string_view name) {
  tag(Tag::Ident);
  shortString(name);
}

void FormWriter::boolean(bool value) {
  tag(value ? Tag::True : Tag::False);
}

void FormWriter::asciiText(std::string_view ascii) {
  if (ascii.size() <= 255) {
    tag(Tag::ShortText);
    shortString(ascii);
  } else {
    tag(Tag::LongText);
    length(ascii.size());
    raw(ascii);
  }
}

void FormWriter::text(std::string_view utf8) {
  std::u16string wide = utf8ToUtf16(utf8);
  // Pure ASCII keeps its own bytes under the code-page text tags, so it needs no wider encoding.
  if (isAscii(wide)) return asciiText(utf8);
  std::string normalised = utf16ToUtf8(wide);
  // Compares byte sizes: 10 Chinese characters are 30 bytes of UTF-8 against 20 of UTF-16, so they
  // go wide; 10 accented Latin letters are 20 against 20, also wide; "aé" is 3 against 4 and stays
  // UTF-8.
  if (normalised.size() < 2 * wide.size()) {
    tag(Tag::Utf8Text);
    length(normalised.size());
    raw(normalised);
    return;
  }
  tag(Tag::WideText);
  length(wide.size());
  for (char16_t unit : wide) {
    byte(static_cast<std::uint8_t>(unit));
    byte(static_cast<std::uint8_t>(unit >> 8));
  }
}

void FormWriter::itemText(std::string_view utf8) {
  std::u16string wide = utf8ToUtf16(utf8);
  if (isAscii(wide)) return asciiText(utf8);
  std::string normalised = utf16ToUtf8(wide);
  tag(Tag::Utf8Text);
  length(normalised.size());
  raw(normalised);
}

void FormWriter::set(std::span<const std::string_view> members) {
  tag(Tag::Set);
  // Each member is a short string, and the zero byte after them is the empty string setMembers
  // stops at.
  for (std::string_view member : members) shortString(member);
  byte(0);
}

}  // namespace gw::options_file
