#include "standins/cad/dxf/text_codec.h"

#include <algorithm>
#include <optional>

#include "platform/text.h"
#include "standins/cad/dxf/code_pages.h"

namespace gw::cad::dxf {

namespace {

// The value of four hex digits at `at`, or -1.
int hex4(std::u16string_view text, std::size_t at) {
  if (at + 4 > text.size()) return -1;
  int v = 0;
  for (std::size_t i = at; i < at + 4; ++i) {
    int d = hexDigitValue(text[i]);
    if (d < 0) return -1;
    v = v * 16 + d;
  }
  return v;
}

void appendUnicodeEscape(std::string& out, char16_t unit) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  out += "\\U+";
  for (int shift = 12; shift >= 0; shift -= 4) out.push_back(kHex[(unit >> shift) & 0xF]);
}

}  // namespace

TextCodec TextCodec::forDrawing(Version version, std::string_view dwgCodePage) {
  if (storesUtf8(version)) return utf8();
  return codePage(codePageFromName(dwgCodePage));
}

std::u16string resolveEscapes(std::u16string_view text) {
  if (text.find(u'\\') == std::u16string_view::npos) return std::u16string(text);
  std::u16string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == u'\\' && i + 2 < text.size() && text[i + 2] == u'+') {
      char16_t kind = text[i + 1];
      if (kind == u'U' || kind == u'u') {
        int v = hex4(text, i + 3);
        if (v >= 0) {
          out.push_back(static_cast<char16_t>(v));
          i += 7;
          continue;
        }
      } else if ((kind == u'M' || kind == u'm') && i + 3 < text.size()) {
        int page = text[i + 3] < 0x80 ? codePageOfMbcsDigit(static_cast<char>(text[i + 3])) : 0;
        int v = hex4(text, i + 4);
        if (page != 0 && v >= 0) {
          const char bytes[2] = {static_cast<char>(v >> 8), static_cast<char>(v & 0xFF)};
          std::optional<std::u16string> ch = decodeStrict(page, std::string_view(bytes, 2));
          if (ch && !ch->empty()) {
            out += *ch;
            i += 8;
            continue;
          }
        }
      }
    }
    out.push_back(text[i]);
    ++i;
  }
  return out;
}

namespace {

// A caret before one of these stands for a control character ("^M" carriage return, "^J" line
// feed, "^I" tab); "^ " stands for the caret itself.
bool isCaretCode(char16_t c) {
  return c >= u'@' && c <= u'_';
}

std::u16string caretDecode(std::u16string text) {
  if (text.find(u'^') == std::u16string::npos) return text;
  std::u16string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'^' && i + 1 < text.size() &&
        (isCaretCode(text[i + 1]) || text[i + 1] == u' ')) {
      out.push_back(text[i + 1] == u' ' ? u'^' : static_cast<char16_t>(text[i + 1] - 0x40));
      ++i;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

// Control characters cannot stand in a value (a line break would end it): they are written in
// caret notation. Every caret of the text is written "^ ", since readers take a caret with
// whatever follows it for a control character: the stack \S2^; would read as "\S2" and the
// control character of ";".
std::u16string caretEncode(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (char16_t c : text) {
    if (c < 0x20) {
      out.push_back(u'^');
      out.push_back(static_cast<char16_t>(c + 0x40));
    } else if (c == u'^') {
      out += u"^ ";
    } else {
      out.push_back(c);
    }
  }
  return out;
}

}  // namespace

std::u16string TextCodec::decode(std::string_view bytes) const {
  bool ascii = true;
  for (char c : bytes) {
    if (static_cast<unsigned char>(c) >= 0x80) {
      ascii = false;
      break;
    }
  }
  std::u16string text;
  if (ascii) {
    text.assign(bytes.begin(), bytes.end());
  } else if (isUtf8()) {
    text = utf8ToUtf16(bytes);
  } else if (std::optional<std::u16string> strict = decodeStrict(codePage_, bytes)) {
    text = std::move(*strict);
  } else if (isValidUtf8(bytes)) {
    text = utf8ToUtf16(bytes);
  } else {
    text = decodeLenient(codePage_, bytes);
  }
  // resolveEscapes always copies, at the text's size: the room a conversion from UTF-8 or a
  // code page left (up to three units per character) is not kept by the many texts of a
  // large drawing.
  return caretDecode(resolveEscapes(text));
}

std::string TextCodec::encode(std::u16string_view plain) const {
  // Printable ASCII without a caret (layer and style names, most numbers and words) is the
  // same bytes in every code page and in UTF-8: copied as it is looked at.
  std::string out(plain.size(), '\0');
  for (std::size_t i = 0; i < plain.size(); ++i) {
    const char16_t c = plain[i];
    if (c < 0x20 || c >= 0x7F || c == u'^') return encodeBeyondAscii(plain);
    out[i] = static_cast<char>(c);
  }
  return out;
}

std::string TextCodec::encodeBeyondAscii(std::u16string_view plain) const {
  const std::u16string text = caretEncode(plain);
  if (isUtf8()) return utf16ToUtf8(text);
  std::string out;
  out.reserve(text.size() * 2);
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t start = i;
    const char32_t ch = nextCodePoint(text, i);
    if (encodeChar(codePage_, ch, out)) continue;
    // A character the code page cannot hold: each of its UTF-16 units as \U+XXXX.
    for (std::size_t unit = start; unit < i; ++unit) appendUnicodeEscape(out, text[unit]);
  }
  return out;
}

}  // namespace gw::cad::dxf
