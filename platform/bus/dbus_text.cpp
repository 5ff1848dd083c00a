/*
 * Checks and repairs UTF-16 text against the rules for D-Bus strings. fitsDbusString walks the
 * code units and pairs surrogates into code points. dbusStringOf converts UTF-8 to UTF-16 and
 * converts it straight back when it fits; otherwise it first writes U+FFFD over each refused
 * character.
 */
#include "platform/bus/dbus_text.h"

#include "platform/text.h"

namespace gw::bus {

bool isNoncharacter(char32_t code) {
  // The mask catches the last two code points of every plane, for example 0x1FFFE & 0xFFFE gives
  // 0xFFFE.
  return (code >= 0xFDD0 && code <= 0xFDEF) || (code & 0xFFFE) == 0xFFFE;
}

bool fitsDbusString(std::u16string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == 0 || isNoncharacter(c)) return false;
    if (c >= 0xD800 && c <= 0xDBFF) {
      if (i + 1 >= text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF) return false;
      // Pair D83D DE00: 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      const char32_t code = 0x10000 + ((char32_t(c) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      if (isNoncharacter(code)) return false;
      ++i;
    } else if (c >= 0xDC00 && c <= 0xDFFF) {
      // A low surrogate met here has no high surrogate before it.
      return false;
    }
  }
  return true;
}

std::string dbusStringOf(std::string_view utf8) {
  // Through UTF-16: ill-formed UTF-8 comes back as U+FFFD already.
  std::u16string text = utf8ToUtf16(utf8);
  if (fitsDbusString(text)) return utf16ToUtf8(text);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      const char32_t code = 0x10000 + ((char32_t(c) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      if (isNoncharacter(code))
        text.replace(i, 2, 1, u'\uFFFD');
      else
        ++i;
    } else if (c == 0 || isNoncharacter(c) || (c >= 0xD800 && c <= 0xDFFF)) {
      text[i] = u'\uFFFD';
    }
  }
  return utf16ToUtf8(text);
}

}  // namespace gw::bus
