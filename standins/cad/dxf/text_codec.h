// How a drawing stores its strings: UTF-8 from R2007 on; before that bytes of the code page
// $DWGCODEPAGE names, with "\U+XXXX" for characters the code page cannot hold and, in older
// files, "\M+nXXXX" for a double-byte character of code page n.
#pragma once

#include <string>
#include <string_view>

#include "standins/cad/dxf/version.h"

namespace gw::cad::dxf {

class TextCodec {
 public:
  static TextCodec utf8() { return TextCodec(0); }
  // A code page as codePageFromName gives it (1252, 936, ...).
  static TextCodec codePage(int number) { return TextCodec(number); }
  // The codec a drawing of this version and $DWGCODEPAGE value declares.
  static TextCodec forDrawing(Version version, std::string_view dwgCodePage);

  bool isUtf8() const { return codePage_ == 0; }
  int codePageNumber() const { return codePage_; }

  // A value's text with its \U+ and \M+ escapes and caret notation ("^M", "^J", "^I", "^ ")
  // resolved. Bytes that are not text of the
  // code page but are well-formed UTF-8 are read as UTF-8 (some programs write UTF-8 into
  // files that declare a code page); anything else that is no character becomes "?".
  std::u16string decode(std::string_view bytes) const;

  // The bytes of a value: UTF-8, or code page bytes with \U+XXXX for what the code page
  // cannot hold; control characters in caret notation, so a value never holds a line break,
  // and every caret as "^ ", so that none is read as the start of a control character.
  std::string encode(std::u16string_view text) const;

  bool operator==(const TextCodec&) const = default;

 private:
  explicit TextCodec(int codePage) : codePage_(codePage) {}
  // encode for text that is more than printable ASCII without a caret.
  std::string encodeBeyondAscii(std::u16string_view text) const;
  int codePage_;  // 0 = UTF-8
};

// Resolves \U+XXXX and \M+nXXXX escapes in decoded text.
std::u16string resolveEscapes(std::u16string_view text);

}  // namespace gw::cad::dxf
