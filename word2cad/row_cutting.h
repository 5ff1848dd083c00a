// Cutting the text into rows of a fixed number of bytes in the system code page, never inside
// a character, and ending a row at a paragraph mark.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace gw::word2cad {

// The bytes a character takes in the system code page: one for ASCII, the code page's length
// for a character it holds, and two for any other (a character outside the code page is kept
// as it is, and counted as wide as the code page's own two-byte characters).
std::size_t CharacterBytes(char32_t character);

// The word processor's text as it goes into rows: every paragraph mark, line break and page
// break ("\r\n", "\r", "\n", "\v", "\f") becomes one "\n", a tab a space, and other control
// characters are dropped, so that no TEXT receives a control character.
std::u16string TextForRows(std::u16string_view text);

// The bytes of a text from TextForRows, a line break counting one like the paragraph mark it
// stands for.
std::size_t TextBytes(std::u16string_view text);

// Takes the next row off the front of `text` (from TextForRows; `text` then views the rest)
// and returns it: whole characters while the row holds fewer than `bytesPerRow` bytes (so a
// two-byte character at the end may make it one byte longer), up to a line break, which is
// taken off too. `bytes` receives the row's bytes, a line break taken off counting one.
std::u16string_view TakeRow(std::u16string_view& text, std::size_t bytesPerRow, std::size_t& bytes);

// The bytes of each paragraph of `text` (from TextForRows) that is not blank, without its mark.
std::vector<std::size_t> ParagraphBytes(std::u16string_view text);

// At most how many rows of `bytesPerRow` the paragraphs take: each row but a paragraph's last
// holds at least `bytesPerRow` bytes.
std::size_t RowsNeeded(const std::vector<std::size_t>& paragraphBytes, std::size_t bytesPerRow);

}  // namespace gw::word2cad
