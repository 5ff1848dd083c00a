// MTEXT contents as the builders need them: line breaks as \P, cut into the 250-character
// pieces a file stores them in without cutting an inline code, and read as plain lines for
// files that have no MTEXT.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace gw::cad::dxf {

inline constexpr std::size_t kMTextChunkLength = 250;

// CR LF, CR and LF become the paragraph code \P.
std::u16string mtextWithParagraphs(std::u16string_view text);

// The length of the unit that starts at `at`: an inline code (\P, \H0.7x;, \S1^2;, \U+XXXX,
// \M+nXXXX, ...), a %% control code, a surrogate pair, or one character.
std::size_t mtextUnitLength(std::u16string_view text, std::size_t at);

// The number of characters `text` takes in a file value: a caret ("^ ") and a control
// character (caret notation) take two.
std::size_t storedLength(std::u16string_view text);

// Whether contents make one piece whatever they hold: no unit takes more than two characters
// per UTF-16 unit in the file.
inline bool fitsOnePiece(std::u16string_view contents, std::size_t limit = kMTextChunkLength) {
  return contents.size() <= limit / 2;
}

// Whether the text holds a CR or LF, which mtextWithParagraphs turns into \P.
bool holdsLineBreak(std::u16string_view text);

// Pieces that take at most `limit` characters in the file (see storedLength), each ending on
// a unit boundary; a single unit longer than `limit` makes a piece of its own. A caret is
// stored with the space that follows it in its own piece, so that it never pairs with the
// first character of the next piece when a reader joins them.
std::vector<std::u16string_view> splitMTextChunks(std::u16string_view contents,
                                                  std::size_t limit = kMTextChunkLength);

// The lines of an MTEXT as plain text, read by the shared MTEXT tokenizer: paragraphs and
// column breaks end lines, formatting codes and braces are dropped, \~ is a space, escaped and
// coded characters (\\ \{ \} \U+XXXX \M+5XXXX %%d ...) are the characters they stand for, and
// a stack \Sa^b; reads "a/b" (or the one part that is not empty).
std::vector<std::u16string> mtextPlainLines(std::u16string_view contents);

}  // namespace gw::cad::dxf
