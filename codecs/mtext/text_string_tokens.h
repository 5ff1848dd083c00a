// A TEXT's string read into tokens of the same kinds as MTEXT's: characters, and the %% codes.
//   %%u %%o %%k      underline, overline, strike-through switched (a Toggle of u, o or k)
//   %%d %%p %%c %%%  °, ±, Ø, %
//   %%nnn            the character of the decimal code nnn (three digits, 32 or more)
// Any other "%%" is text.
#pragma once

#include <cstddef>
#include <string_view>

#include "codecs/mtext/mtext_tokens.h"

namespace gw::mtext {

class TextStringTokenizer {
 public:
  explicit TextStringTokenizer(std::u16string_view contents) : s_(contents) {}

  // The next token into `token` (Text or Toggle); false once the string is read. Its view
  // stays valid until the next call.
  bool next(Token& token);

 private:
  bool readPercentCode(Token& token);

  std::u16string_view s_;
  std::size_t i_ = 0;
  char16_t decoded_ = 0;
};

}  // namespace gw::mtext
