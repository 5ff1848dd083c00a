/*
 * Decodes a form stream held in memory with one cursor over the span; every payload passes through
 * take, which checks the remaining bytes first, so a short stream raises OptionsFileError instead
 * of reading past the end. Callers read a tag and hand it to integer, text or setMembers, which
 * pick the payload's shape by it and return texts as UTF-8.
 */
#include "codecs/options_file/form_reader.h"

#include <string_view>

#include "codecs/options_file/options_error.h"
#include "platform/codepage936.h"
#include "platform/text.h"

namespace gw::options_file {

namespace {

std::string_view asChars(std::span<const std::uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace

std::uint8_t FormReader::byte() {
  return take(1)[0];
}

std::int32_t FormReader::int32() {
  auto b = take(4);
  std::uint32_t u = 0;
  // Little-endian: byte i fills bits 8i to 8i+7, so bytes 01 02 00 00 give 513, and the signed
  // cast turns FF FF FF FF into -1.
  for (std::size_t i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(b[i]) << (8 * i);
  return static_cast<std::int32_t>(u);
}

std::span<const std::uint8_t> FormReader::take(std::size_t n) {
  if (n > remaining()) throw OptionsFileError("the data ends early");
  auto part = data_.subspan(pos_, n);
  pos_ += n;
  return part;
}

std::string FormReader::shortString() {
  std::size_t n = byte();
  return std::string(asChars(take(n)));
}

void FormReader::signature() {
  if (asChars(take(4)) != std::string_view(kSignature, 4)) {
    throw OptionsFileError("the state does not begin with \"TPF0\"");
  }
}

std::int32_t FormReader::length() {
  std::int32_t n = int32();
  if (n < 0) throw OptionsFileError("a text has a negative length");
  return n;
}

std::int32_t FormReader::integer(Tag tag) {
  switch (tag) {
    case Tag::Int8:
      return static_cast<std::int8_t>(byte());
    case Tag::Int16: {
      auto b = take(2);
      // Sign-extends through int16: bytes FE FF make 0xFFFE, read as -2.
      return static_cast<std::int16_t>(static_cast<std::uint16_t>(b[0] | b[1] << 8));
    }
    case Tag::Int32:
      return int32();
    default:
      throw OptionsFileError("an integer was expected");
  }
}

std::string FormReader::text(Tag tag) {
  switch (tag) {
    case Tag::ShortText:
      return utf16ToUtf8(fromCp936(shortString()));
    case Tag::LongText: {
      auto n = static_cast<std::size_t>(length());
      return utf16ToUtf8(fromCp936(asChars(take(n))));
    }
    case Tag::WideText: {
      auto count = static_cast<std::size_t>(length());
      // Checked before take(2 * count) and before the string is sized, so the string is only ever
      // as long as the code units the data holds.
      if (count > remaining() / 2) throw OptionsFileError("the data ends early");
      auto b = take(2 * count);
      std::u16string wide(count, u'\0');
      for (std::size_t i = 0; i < count; ++i) {
        wide[i] = static_cast<char16_t>(b[2 * i] | b[2 * i + 1] << 8);
      }
      return utf16ToUtf8(wide);
    }
    case Tag::Utf8Text: {
      auto n = static_cast<std::size_t>(length());
      return utf16ToUtf8(utf8ToUtf16(asChars(take(n))));  // ill-formed bytes become U+FFFD
    }
    default:
      throw OptionsFileError("a text was expected");
  }
}

std::vector<std::string> FormReader::setMembers() {
  std::vector<std::string> members;
  // An empty name ends the list, so a set with no members is a single zero byte.
  for (std::string member = shortString(); !member.empty(); member = shortString()) {
    members.push_back(std::move(member));
  }
  return members;
}

}  // namespace gw::options_file
