/*
 * Converts between UTF-8 and UTF-16 by hand, one code point at a time, after copying any leading
 * ASCII run unit for unit. appendCodePoint and nextCodePoint build and split surrogate pairs, and
 * ill-formed input becomes U+FFFD.
 */
#include "platform/text.h"

#include <cstdint>

namespace gw {

void appendCodePoint(std::u16string& out, char32_t codePoint) {
  if (codePoint >= 0x10000) {
    // For U+1F600: subtracting 0x10000 leaves 0xF600. Its high ten bits, 0x3D, give 0xD83D, and
    // its low ten bits, 0x200, give 0xDE00.
    codePoint -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (codePoint >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF)));
  } else {
    out.push_back(static_cast<char16_t>(codePoint));
  }
}

char32_t nextCodePoint(std::u16string_view text, std::size_t& at) {
  // `at` must be below text.size(). A high surrogate joins only with a low one right after it:
  // 0xD83D, 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, and `at` moves on by two.
  char32_t unit = text[at++];
  if (unit >= 0xD800 && unit <= 0xDBFF && at < text.size() && text[at] >= 0xDC00 &&
      text[at] <= 0xDFFF) {
    return 0x10000 + ((unit - 0xD800) << 10) + (text[at++] - 0xDC00);
  }
  return unit;
}

namespace {

// The length of the leading run of ASCII units: most automation texts (addresses, names,
// numbers) are ASCII throughout and convert unit by unit.
template <class Char>
std::size_t asciiPrefix(std::basic_string_view<Char> text) {
  std::size_t n = 0;
  while (n < text.size() && static_cast<std::uint32_t>(text[n]) < 0x80) ++n;
  return n;
}

}  // namespace

std::u16string utf8ToUtf16(std::string_view in) {
  const std::size_t ascii = asciiPrefix(in);
  // The ASCII units widen one to one, copied as the text is made.
  std::u16string out(in.begin(), in.begin() + static_cast<std::ptrdiff_t>(ascii));
  if (ascii == in.size()) return out;
  // Each sequence or rejected byte yields no more UTF-16 units than it has bytes, so in.size()
  // units suffice.
  out.reserve(in.size());
  std::size_t i = ascii;
  while (i < in.size()) {
    unsigned char c = static_cast<unsigned char>(in[i]);
    char32_t cp;
    std::size_t len;
    if (c < 0x80) {
      cp = c;
      len = 1;
    } else if ((c & 0xE0) == 0xC0) {
      cp = c & 0x1F;
      len = 2;
    } else if ((c & 0xF0) == 0xE0) {
      cp = c & 0x0F;
      len = 3;
    } else if ((c & 0xF8) == 0xF0) {
      cp = c & 0x07;
      len = 4;
    } else {
      out.push_back(u'\uFFFD');
      ++i;
      continue;
    }
    bool ok = i + len <= in.size();
    for (std::size_t k = 1; ok && k < len; ++k) {
      unsigned char t = static_cast<unsigned char>(in[i + k]);
      if ((t & 0xC0) != 0x80)
        ok = false;
      else
        cp = (cp << 6) | (t & 0x3F);
    }
    static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    // Rejects overlong forms, values past U+10FFFF and encoded surrogates, skipping only one byte
    // so the following bytes are read anew. For example, C0 80 gives cp 0, below kMin[2] = 0x80,
    // and becomes two U+FFFD, one per byte.
    if (!ok || cp < kMin[len] || cp > 0x10FFFF || isSurrogate(cp)) {
      out.push_back(u'\uFFFD');
      ++i;
      continue;
    }
    appendCodePoint(out, cp);
    i += len;
  }
  return out;
}

std::string utf16ToUtf8(std::u16string_view in) {
  const std::size_t ascii = asciiPrefix(in);
  std::string out(in.begin(), in.begin() + static_cast<std::ptrdiff_t>(ascii));
  if (ascii == in.size()) return out;
  out.reserve(in.size());
  for (std::size_t i = ascii; i < in.size();) {
    char32_t cp = nextCodePoint(in, i);
    if (isSurrogate(cp)) cp = 0xFFFD;  // a lone surrogate
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

}  // namespace gw
