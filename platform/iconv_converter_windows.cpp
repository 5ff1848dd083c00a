// The converter on Windows: the system's own code page tables (MultiByteToWideChar and
// WideCharToMultiByte) in place of iconv, for the same encoding names.
#include <windows.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/iconv_converter.h"

namespace gw {

namespace {

// One side of a conversion: UTF-32LE (the converters' common ground) or a code page.
constexpr int kUtf32 = -1;
constexpr int kUnknown = 0;

// "UTF-32LE", "CP936", "WINDOWS-1252", "JOHAB"; kUnknown for a name this backend does not know
// or a code page the system has no table for.
int encodingOf(const char* name) {
  std::string n;
  for (const char* p = name; *p; ++p) n.push_back(static_cast<char>(std::toupper(*p)));
  if (n == "UTF-32LE") return kUtf32;
  if (n == "JOHAB") return 1361;
  for (const char* prefix : {"CP", "WINDOWS-", "MS"}) {
    const std::size_t len = std::strlen(prefix);
    if (n.size() > len && n.compare(0, len, prefix) == 0) {
      int page = 0;
      for (std::size_t i = len; i < n.size(); ++i) {
        if (n[i] < '0' || n[i] > '9' || page > 65535) return kUnknown;
        page = page * 10 + (n[i] - '0');
      }
      return page > 0 && page <= 65535 && IsValidCodePage(static_cast<UINT>(page)) ? page
                                                                                   : kUnknown;
    }
  }
  return kUnknown;
}

struct Pair {
  int to;
  int from;
};

bool decode(int codePage, const char* in, std::size_t inLength, std::u16string& wide) {
  if (inLength == 0) return true;
  if (inLength > 0x7FFFFFFF) return false;
  const int length = static_cast<int>(inLength);
  const auto page = static_cast<UINT>(codePage);
  // MB_ERR_INVALID_CHARS refuses bytes that are no character instead of guessing.
  int count = MultiByteToWideChar(page, MB_ERR_INVALID_CHARS, in, length, nullptr, 0);
  if (count <= 0) return false;
  wide.resize(static_cast<std::size_t>(count));
  return MultiByteToWideChar(page, MB_ERR_INVALID_CHARS, in, length,
                             reinterpret_cast<wchar_t*>(wide.data()), count) == count;
}

bool encode(int codePage, const std::u16string& wide, std::string& bytes) {
  bytes.clear();
  if (wide.empty()) return true;
  const auto page = static_cast<UINT>(codePage);
  const auto* source = reinterpret_cast<const wchar_t*>(wide.data());
  const int length = static_cast<int>(wide.size());
  // No best fit (no "a" for "á"), and a character without a place in the code page is a
  // failure rather than the default character.
  DWORD flags = WC_NO_BEST_FIT_CHARS;
  BOOL usedDefault = FALSE;
  int count = WideCharToMultiByte(page, flags, source, length, nullptr, 0, nullptr, &usedDefault);
  if (count <= 0 && GetLastError() == ERROR_INVALID_FLAGS) {
    // Some code pages (the ISO-2022 and other stateful ones) take no flags.
    flags = 0;
    count = WideCharToMultiByte(page, flags, source, length, nullptr, 0, nullptr, &usedDefault);
  }
  if (count <= 0 || usedDefault) return false;
  bytes.resize(static_cast<std::size_t>(count));
  return WideCharToMultiByte(page, flags, source, length, bytes.data(), count, nullptr,
                             &usedDefault) == count &&
         !usedDefault;
}

void appendUtf32(std::u16string_view wide, std::string& out) {
  for (std::size_t i = 0; i < wide.size(); ++i) {
    char32_t cp = wide[i];
    if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < wide.size() && wide[i + 1] >= 0xDC00 &&
        wide[i + 1] < 0xE000) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (wide[i + 1] - 0xDC00);
      ++i;
    }
    for (int k = 0; k < 4; ++k) out.push_back(static_cast<char>((cp >> (8 * k)) & 0xFF));
  }
}

bool utf32ToWide(const char* in, std::size_t inLength, std::u16string& wide) {
  if (inLength % 4 != 0) return false;
  for (std::size_t i = 0; i < inLength; i += 4) {
    char32_t cp = 0;
    for (int k = 3; k >= 0; --k) cp = (cp << 8) | static_cast<unsigned char>(in[i + k]);
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000)) return false;
    if (cp >= 0x10000) {
      cp -= 0x10000;
      wide.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      wide.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      wide.push_back(static_cast<char16_t>(cp));
    }
  }
  return true;
}

}  // namespace

IconvConverter::IconvConverter(const char* to, const char* from) : descriptor_(nullptr) {
  const Pair pair{encodingOf(to), encodingOf(from)};
  // Between UTF-32LE and a code page, either way; nothing else is asked of it.
  if (pair.to != kUnknown && pair.from != kUnknown && (pair.to == kUtf32) != (pair.from == kUtf32))
    descriptor_ = new Pair(pair);
}

IconvConverter::~IconvConverter() {
  delete static_cast<Pair*>(descriptor_);
}

bool IconvConverter::ok() const {
  return descriptor_ != nullptr;
}

bool IconvConverter::convert(const char* in, std::size_t inLength, char* out,
                             std::size_t& outLength) {
  std::string result;
  if (!convert(std::string_view(in, inLength), result) || result.size() > outLength) return false;
  std::memcpy(out, result.data(), result.size());
  outLength = result.size();
  return true;
}

bool IconvConverter::convert(std::string_view in, std::string& out) {
  if (!ok()) return false;
  const Pair& pair = *static_cast<const Pair*>(descriptor_);
  std::u16string wide;
  out.clear();
  if (pair.from == kUtf32) {
    return utf32ToWide(in.data(), in.size(), wide) && encode(pair.to, wide, out);
  }
  if (!decode(pair.from, in.data(), in.size(), wide)) return false;
  appendUtf32(wide, out);
  return true;
}

}  // namespace gw
