// The inline codes of an MTEXT's contents read into a stream of tokens. What each reader makes
// of a token (a cell's runs, glyph widths, formatted runs on screen) is its own business; the
// reading of the codes is done here once.
//
//   \P, a raw line feed                 a line break (a carriage return is dropped)
//   \N                                  a column break
//   { }                                 a group opens and closes
//   \A \C \c \F \f \H \Q \T \W \p ...;  a property with its argument up to the ';'
//   \L \l \O \o \K \k                   underline, overline, strike-through on and off
//   \S<a>^<b>; \S<a>/<b>; \S<a>#<b>;    a stack; inside it a backslash followed by any
//                                       character is that character
//   \\ \{ \}  \~                        a backslash, a brace, a no-break space
//   \U+XXXX  \M+nXXXX                   a UTF-16 unit by its code (\M+5: a code page 936 pair)
//   %%d %%p %%c %%%                     °, ±, Ø, %
// A backslash before any other character (or at the end) is the text "\".
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace gw::mtext {

inline constexpr char16_t kNoBreakSpace = u'\u00A0';

enum class TokenKind {
  Text,         // characters shown as they are, in `text`
  LineBreak,    // the end of a paragraph
  ColumnBreak,  // the end of a column
  GroupOpen,    // "{"
  GroupClose,   // "}"
  Property,     // a code with an argument: `code` is its letter, `text` the argument
  Toggle,       // a code without argument: `code` is its letter (L l O o K k, or u o k of TEXT)
  Stack,        // `text` over `lower`; `code` is the separator ^ / #, or 0 when there is none
};

struct Token {
  TokenKind kind = TokenKind::Text;
  char16_t code = 0;
  std::u16string_view text;
  std::u16string_view lower;
  // The characters of the contents the token was read from: a code as it is written, or the
  // same characters as `text` for plain text.
  std::u16string_view source;
};

// Reads the tokens of one MTEXT's contents in order. The views of a token stay valid until the
// next call of next() and as long as the contents do. Never fails: every character of the
// contents ends up in some token.
class MTextTokenizer {
 public:
  explicit MTextTokenizer(std::u16string_view contents) : s_(contents) {}

  // The next token into `token`; false once the contents are read.
  bool next(Token& token);

 private:
  bool readToken(Token& token);
  void readCode(Token& token);
  std::u16string_view argument();
  void readStack(Token& token);
  bool readUnicode(Token& token);
  bool readMultiByte(Token& token);
  void decoded(Token& token, std::u16string text);

  std::u16string_view s_;
  std::size_t i_ = 0;
  std::u16string decoded_;
  std::u16string upper_;
  std::u16string lower_;
};

// The character a %% code stands for in both TEXT and MTEXT (d, p, c in either case, %), or
// nothing.
std::u16string_view percentCodeCharacter(char16_t letter);

// Whether a code may start at `c`: a backslash, a brace, a line break, or the % of a %% code.
// Inline, for a reader that looks at every character of a text before it reads the text.
inline bool mayStartCode(char16_t c) {
  return c == u'\\' || c == u'{' || c == u'}' || c == u'\n' || c == u'\r' || c == u'%';
}

// Whether `contents` holds no code at all (no backslash, brace, line break or %% code of a
// character): read, it is one Text token of the same characters, so a reader may take it as
// it is.
bool isPlainText(std::u16string_view contents);

}  // namespace gw::mtext
