#include "platform/codepage936.h"

#include <iconv.h>

#include <stdexcept>

namespace gw {

namespace {

// One conversion descriptor per direction and thread, converting one character at a time so
// that a character outside the code page is replaced alone, whatever the locale says.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) {
      throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
    }
  }
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts the whole of `in`; false when iconv refuses any of it.
  bool convert(const char* in, std::size_t inLen, char* out, std::size_t& outLen) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);  // reset the shift state
    char* src = const_cast<char*>(in);
    std::size_t left = inLen;
    char* dst = out;
    std::size_t room = outLen;
    if (iconv(cd_, &src, &left, &dst, &room) == static_cast<std::size_t>(-1) || left != 0) {
      return false;
    }
    outLen -= room;
    return true;
  }

 private:
  iconv_t cd_;
};

Converter& encoder() {
  thread_local Converter c("CP936", "UTF-32LE");
  return c;
}

Converter& decoder() {
  thread_local Converter c("UTF-32LE", "CP936");
  return c;
}

void appendCodePoint(std::u16string& out, char32_t cp) {
  if (cp >= 0x10000) {
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
  } else {
    out.push_back(static_cast<char16_t>(cp));
  }
}

bool decodeOne(const char* bytes, std::size_t len, char32_t& cp) {
  char buf[8];
  std::size_t outLen = sizeof buf;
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
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t cp = text[i];
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
      continue;
    }
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[++i] - 0xDC00);
    }
    char in[4] = {static_cast<char>(cp & 0xFF), static_cast<char>((cp >> 8) & 0xFF),
                  static_cast<char>((cp >> 16) & 0xFF), static_cast<char>((cp >> 24) & 0xFF)};
    char buf[8];
    std::size_t outLen = sizeof buf;
    if (cp >= 0xD800 && cp <= 0xDFFF) outLen = 0;  // a lone surrogate
    if (outLen && encoder().convert(in, 4, buf, outLen)) out.append(buf, outLen);
    else out.push_back('?');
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
    if (i + 1 < bytes.size() && b >= 0x81 && b <= 0xFE) {
      unsigned char t = static_cast<unsigned char>(bytes[i + 1]);
      if (t >= 0x40 && t != 0x7F && t != 0xFF) {
        if (decodeOne(bytes.data() + i, 2, cp)) appendCodePoint(out, cp);
        else out.push_back(u'?');
        i += 2;
        continue;
      }
    }
    if (decodeOne(bytes.data() + i, 1, cp)) appendCodePoint(out, cp);
    else out.push_back(u'?');
    ++i;
  }
  return out;
}

}  // namespace gw
