/*
 * Converts text between Windows code page bytes and UTF-16, and encodes one character at a time.
 * Code page 1252 uses a table for bytes 0x80..0x9F, 936 uses the platform's converter, and every
 * other number uses a pair of iconv converters per thread, made on first use and kept in a
 * thread_local map. Strict decoding gives nothing at the first byte sequence that is no character.
 * Lenient decoding writes "?" there instead and falls back to 1252 when iconv has no converter for
 * the code page. The file also reads $DWGCODEPAGE names and checks that UTF-8 is well formed.
 */
#include "standins/cad/dxf/code_pages.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <map>
#include <memory>

#include "platform/codepage936.h"
#include "platform/iconv_converter.h"
#include "platform/text.h"

namespace gw::cad::dxf {

namespace {

// Code page 1252 bytes 0x80..0x9F; 0 marks the five bytes that are no character. The other
// bytes are their own code points.
constexpr std::array<char16_t, 32> k1252High{
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// Only bytes 0x80..0x9F go through the table, so lenient output has one unit per input byte. For
// example, byte 0xE9 becomes U+00E9, while a byte whose table entry is 0 ends a strict decode or
// becomes "?".
std::optional<std::u16string> decode1252(std::string_view bytes, bool strict) {
  std::u16string out;
  out.reserve(bytes.size());
  for (char b : bytes) {
    unsigned char c = static_cast<unsigned char>(b);
    if (c < 0x80 || c >= 0xA0) {
      out.push_back(c);
    } else if (char16_t u = k1252High[c - 0x80]) {
      out.push_back(u);
    } else if (strict) {
      return std::nullopt;
    } else {
      out.push_back(u'?');
    }
  }
  return out;
}

// Code points in the identity ranges are one byte each; any other code point is found in the
// table, and its position gives the byte 0x80 + index. A code point in 0x80..0x9F itself matches
// no table entry, so it returns false and appends nothing.
bool encode1252(char32_t ch, std::string& out) {
  if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF)) {
    out.push_back(static_cast<char>(ch));
    return true;
  }
  auto it = std::find(k1252High.begin(), k1252High.end(), ch);
  if (ch == 0 || it == k1252High.end()) return false;
  out.push_back(static_cast<char>(0x80 + (it - k1252High.begin())));
  return true;
}

// Lenient decoding never fails here. A "?" already in the input counts for itself, so a valid
// "a?b" gives equal counts on both sides.
std::optional<std::u16string> decode936(std::string_view bytes, bool strict) {
  std::u16string out = fromCp936(bytes);
  // The platform converter turns what is no character into "?"; more "?" out than in means
  // some bytes were not code page 936.
  if (strict &&
      std::count(out.begin(), out.end(), u'?') != std::count(bytes.begin(), bytes.end(), '?')) {
    return std::nullopt;
  }
  return out;
}

// A lone "?" from the converter is taken as failure unless the character asked for was "?" itself;
// on failure nothing is appended.
bool encode936(char32_t ch, std::string& out) {
  std::u16string one;
  appendCodePoint(one, ch);
  std::string bytes = toCp936(one);
  if (bytes == "?" && ch != U'?') return false;
  out += bytes;
  return true;
}

// For example, 932 gives "CP932", while 1361 has to be named "JOHAB".
std::string iconvName(int codePage) {
  if (codePage == 1361) return "JOHAB";
  return "CP" + std::to_string(codePage);
}

// Converters per code page and thread, made when first asked for.
struct IconvPair {
  std::unique_ptr<IconvConverter> decoder;  // code page -> UTF-32LE
  std::unique_ptr<IconvConverter> encoder;  // UTF-32LE -> code page
};

// A pair that failed to open also stays in the map, so later asks for that code page return
// nullptr again without retrying. The returned pointer stays valid for the thread's life, because
// std::map nodes do not move.
IconvPair* iconvFor(int codePage) {
  thread_local std::map<int, IconvPair> converters;
  auto it = converters.find(codePage);
  if (it == converters.end()) {
    std::string name = iconvName(codePage);
    IconvPair pair{std::make_unique<IconvConverter>("UTF-32LE", name.c_str()),
                   std::make_unique<IconvConverter>(name.c_str(), "UTF-32LE")};
    it = converters.emplace(codePage, std::move(pair)).first;
  }
  IconvPair& p = it->second;
  return p.decoder->ok() && p.encoder->ok() ? &p : nullptr;
}

// A successful whole conversion yields four UTF-32LE bytes per code point. Lenient mode falls back
// to pieces only when the whole conversion fails.
std::optional<std::u16string> decodeIconv(int codePage, std::string_view bytes, bool strict) {
  IconvPair* conv = iconvFor(codePage);
  if (conv == nullptr) return std::nullopt;
  std::string utf32;
  if (!conv->decoder->convert(bytes, utf32)) {
    if (strict) return std::nullopt;
    // Convert piece by piece: ASCII as it is, one or two bytes at a time otherwise.
    std::u16string out;
    for (std::size_t i = 0; i < bytes.size();) {
      std::size_t len = 0;
      // A piece counts only when it converts to exactly four bytes, that is one code point. One
      // byte is tried before two, so ASCII is taken alone.
      for (std::size_t n : {std::size_t{1}, std::size_t{2}}) {
        if (i + n <= bytes.size() && conv->decoder->convert(bytes.substr(i, n), utf32) &&
            utf32.size() == 4) {
          len = n;
          break;
        }
      }
      if (len == 0) {
        out.push_back(u'?');
        ++i;
        continue;
      }
      char32_t cp = 0;
      // The bytes are little-endian, with byte 3 the most significant: 0x42 0x30 0x00 0x00 gives
      // U+3042.
      for (int k = 3; k >= 0; --k) cp = (cp << 8) | static_cast<unsigned char>(utf32[k]);
      appendCodePoint(out, cp);
      i += len;
    }
    return out;
  }
  std::u16string out;
  out.reserve(utf32.size() / 4);
  // A trailing group shorter than four bytes is ignored.
  for (std::size_t i = 0; i + 4 <= utf32.size(); i += 4) {
    char32_t cp = 0;
    for (std::size_t k = 4; k-- > 0;) cp = (cp << 8) | static_cast<unsigned char>(utf32[i + k]);
    appendCodePoint(out, cp);
  }
  return out;
}

// The code point is split into little-endian bytes, so U+3042 becomes 0x42 0x30 0x00 0x00. Empty
// output counts as failure, like a refused conversion.
bool encodeIconv(int codePage, char32_t ch, std::string& out) {
  IconvPair* conv = iconvFor(codePage);
  if (conv == nullptr) return false;
  char in[4] = {static_cast<char>(ch & 0xFF), static_cast<char>((ch >> 8) & 0xFF),
                static_cast<char>((ch >> 16) & 0xFF), static_cast<char>((ch >> 24) & 0xFF)};
  std::string bytes;
  if (!conv->encoder->convert(std::string_view(in, 4), bytes) || bytes.empty()) return false;
  out += bytes;
  return true;
}

}  // namespace

// Leading and trailing blanks and tabs are dropped, "ANSI_" is matched in any case, and the rest
// must be a whole decimal number of a supported code page. " ansi_932 " gives 932 when iconv can
// open it; "ANSI_936x" and "ANSI_99999" give 1252.
int codePageFromName(std::string_view dwgCodePage) {
  std::string_view s = dwgCodePage;
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  constexpr std::string_view kPrefix = "ANSI_";
  // A name no longer than the prefix has no number to read.
  if (s.size() <= kPrefix.size()) return kCodePageWesternEurope;
  for (std::size_t i = 0; i < kPrefix.size(); ++i) {
    char c = s[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != kPrefix[i]) return kCodePageWesternEurope;
  }
  s.remove_prefix(kPrefix.size());
  int number = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), number);
  if (ec != std::errc() || end != s.data() + s.size() || !isSupportedCodePage(number)) {
    return kCodePageWesternEurope;
  }
  return number;
}

// Testing a number other than 1252 or 936 opens and keeps that code page's converters for the
// calling thread.
bool isSupportedCodePage(int codePage) {
  if (codePage == kCodePageWesternEurope || codePage == kCodePageSimplifiedChinese) return true;
  if (codePage <= 0 || codePage > 65000) return false;
  return iconvFor(codePage) != nullptr;
}

std::optional<std::u16string> decodeStrict(int codePage, std::string_view bytes) {
  if (codePage == kCodePageWesternEurope) return decode1252(bytes, true);
  if (codePage == kCodePageSimplifiedChinese) return decode936(bytes, true);
  return decodeIconv(codePage, bytes, true);
}

// decode936 never fails when lenient, and decodeIconv gives nothing only when iconv cannot open
// the code page. The 1252 fallback never fails either, so *out is always set.
std::u16string decodeLenient(int codePage, std::string_view bytes) {
  std::optional<std::u16string> out;
  if (codePage == kCodePageSimplifiedChinese)
    out = decode936(bytes, false);
  else if (codePage != kCodePageWesternEurope)
    out = decodeIconv(codePage, bytes, false);
  if (!out) out = decode1252(bytes, false);
  return *out;
}

// ASCII is one byte in every code page handled here. Surrogate code points are refused in all of
// them.
bool encodeChar(int codePage, char32_t ch, std::string& out) {
  if (ch < 0x80) {
    out.push_back(static_cast<char>(ch));
    return true;
  }
  if (isSurrogate(ch)) return false;
  if (codePage == kCodePageWesternEurope) return encode1252(ch, out);
  if (codePage == kCodePageSimplifiedChinese) return encode936(ch, out);
  return encodeIconv(codePage, ch, out);
}

int codePageOfMbcsDigit(char digit) {
  switch (digit) {
    case '1':
      return 932;
    case '2':
      return 950;
    case '3':
      return 949;
    case '4':
      return 1361;
    case '5':
      return 936;
    default:
      return 0;
  }
}

// Lead bytes 0x80..0xC1 and 0xF5..0xFF are refused at once, and a sequence cut short by the end of
// the bytes fails.
bool isValidUtf8(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    unsigned char c = static_cast<unsigned char>(bytes[i]);
    std::size_t len;
    char32_t cp;
    if (c < 0x80) {
      ++i;
      continue;
    } else if (c >= 0xC2 && c <= 0xDF) {
      len = 2;
      cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      len = 3;
      cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      len = 4;
      cp = c & 0x07;
    } else {
      return false;
    }
    if (i + len > bytes.size()) return false;
    for (std::size_t k = 1; k < len; ++k) {
      unsigned char t = static_cast<unsigned char>(bytes[i + k]);
      if ((t & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (t & 0x3F);
    }
    // Overlong forms, values above 0x10FFFF and surrogates are refused. For example, 0xE0 0x80
    // 0x80 decodes to 0, below 0x800, so it is rejected.
    if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF)) {
      return false;
    }
    i += len;
  }
  return true;
}

}  // namespace gw::cad::dxf
