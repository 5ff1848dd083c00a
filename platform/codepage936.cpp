/*
 * Converts between UTF-16 and code page 936 one character at a time. ASCII passes straight
 * through, and every other character goes through iconv on its own. encoder() and decoder() each
 * build one descriptor per thread on first use and raise when iconv lacks the conversion.
 * decodeOne reads the UTF-32LE bytes of a single decoded character back as a code point.
 */
#include "platform/codepage936.h"

#include <stdexcept>
#include <string>

#include "platform/iconv_converter.h"
#include "platform/text.h"

namespace gw {

namespace {

// One conversion descriptor per direction and thread, converting one character at a time so
// that a character outside the code page is replaced alone, whatever the locale says.
IconvConverter& converter(IconvConverter& c, const char* to, const char* from) {
  if (!c.ok()) throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
  return c;
}

IconvConverter& encoder() {
  thread_local IconvConverter c("CP936", "UTF-32LE");
  return converter(c, "CP936", "UTF-32LE");
}

IconvConverter& decoder() {
  thread_local IconvConverter c("UTF-32LE", "CP936");
  return converter(c, "UTF-32LE", "CP936");
}

bool decodeOne(const char* bytes, std::size_t len, char32_t& cp) {
  char buf[8];
  std::size_t outLen = sizeof buf;
  // One character always decodes to exactly 4 bytes of UTF-32LE, so any other length, like a
  // failed conversion, counts as no character.
  if (!decoder().convert(bytes, len, buf, outLen) || outLen != 4) return false;
  cp = static_cast<unsigned char>(buf[0]) | (static_cast<unsigned char>(buf[1]) << 8) |
       (static_cast<unsigned char>(buf[2]) << 16) |
       (static_cast<char32_t>(static_cast<unsigned char>(buf[3])) << 24);
  return true;
}

}  // namespace

std::string toCp936(std::u16string_view text) {
  std::string out;
  out.reserve(text.size() * 2);
  for (std::size_t i = 0; i < text.size();) {
    const char32_t cp = nextCodePoint(text, i);
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
      continue;
    }
    char in[4] = {static_cast<char>(cp & 0xFF), static_cast<char>((cp >> 8) & 0xFF),
                  static_cast<char>((cp >> 16) & 0xFF), static_cast<char>((cp >> 24) & 0xFF)};
    char buf[8];
    std::size_t outLen = sizeof buf;
    // A lone surrogate has no UTF-32 form, so setting outLen to 0 skips iconv and writes '?'.
    if (isSurrogate(cp)) outLen = 0;  // a lone surrogate
    if (outLen && encoder().convert(in, 4, buf, outLen))
      out.append(buf, outLen);
    else
      out.push_back('?');
  }
  return out;
}

std::u16string fromCp936(std::string_view bytes) {
  std::u16string out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    unsigned char b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) {
      out.push_back(b);
      ++i;
      continue;
    }
    char32_t cp;
    // A lead byte 0x81–0xFE followed by a trail byte of 0x40 or more (other than 0x7F and 0xFF) is
    // taken as one pair. Both bytes are consumed even when iconv rejects them, which gives a
    // single '?'. Any other byte is tried alone.
    if (i + 1 < bytes.size() && b >= 0x81 && b <= 0xFE) {
      unsigned char t = static_cast<unsigned char>(bytes[i + 1]);
      if (t >= 0x40 && t != 0x7F && t != 0xFF) {
        if (decodeOne(bytes.data() + i, 2, cp))
          appendCodePoint(out, cp);
        else
          out.push_back(u'?');
        i += 2;
        continue;
      }
    }
    if (decodeOne(bytes.data() + i, 1, cp))
      appendCodePoint(out, cp);
    else
      out.push_back(u'?');
    ++i;
  }
  return out;
}

}  // namespace gw
