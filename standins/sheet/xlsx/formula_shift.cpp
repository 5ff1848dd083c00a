/*
 * Moves the references in a formula's text by a row and column offset in one left-to-right pass.
 * shiftFormula copies quoted strings and bracketed stretches unchanged and splits the rest into
 * words of isWordChar characters. A word not followed by "(", "!" or "[" goes to parsePart; if it
 * is a cell reference, or one end of a whole-column or whole-row range, moved rebuilds it with the
 * offset. Every other word and character is copied as it is, and a reference pushed off the sheet
 * is written as #REF!.
 */
#include "standins/sheet/xlsx/formula_shift.h"

#include <optional>

#include "standins/sheet/cell_address.h"

namespace gw::sheet::xlsx {

namespace {

// Besides letters and digits, "_", ".", "$", "\\" and every byte of a multi-byte UTF-8 sequence
// belong to a word, so a name such as "a.b1" stays one word and is never split into reference-like
// pieces.
bool isWordChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '.' || c == '$' || c == '\\' || static_cast<unsigned char>(c) >= 0x80;
}

bool isLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// Parts of a word that is (part of) a reference: "$B$3", "B", "$3".
struct RefPart {
  bool columnAbsolute = false;
  bool rowAbsolute = false;
  std::int64_t column = 0;  // 0: no column
  std::int64_t row = 0;     // 0: no row
};

// Takes an optional "$", up to three letters, an optional "$" and up to seven digits, with nothing
// left over. Example: "$b12" gives columnAbsolute, column 2, row 12; "AB" gives column 1*26+2 = 28
// and no row.
std::optional<RefPart> parsePart(std::string_view word) {
  RefPart part;
  std::size_t i = 0;
  if (i < word.size() && word[i] == '$') {
    part.columnAbsolute = true;
    ++i;
  }
  std::size_t letters = i;
  while (i < word.size() && isLetter(word[i]) && i - letters < 3) {
    // Clearing bit 0x20 turns a lowercase ASCII letter into its uppercase one, so "b" and "B" both
    // count 2.
    char c = static_cast<char>(word[i] & ~0x20);
    part.column = part.column * 26 + (c - 'A' + 1);
    ++i;
  }
  if (i == letters) {
    // No letters: a row alone ("3" or "$3"), the "$" read above being the row's.
    part.rowAbsolute = part.columnAbsolute;
    part.columnAbsolute = false;
  } else if (i < word.size() && word[i] == '$') {
    part.rowAbsolute = true;
    ++i;
  }
  std::size_t digits = i;
  while (i < word.size() && isDigit(word[i]) && i - digits < 7) {
    part.row = part.row * 10 + (word[i] - '0');
    ++i;
  }
  // Rejects words with leftovers, such as "ABCD1", where the fourth letter ends the letter loop,
  // and words with neither part, such as "$".
  if (i != word.size() || (part.column == 0 && part.row == 0)) return std::nullopt;
  // A row written with a leading zero, as in "A01" or "0", is not a reference.
  if (i > digits && word[digits] == '0') return std::nullopt;
  // A word beyond the sheet's limits is a name, not a reference; three letters can reach column
  // 18278.
  if (part.column > kMaxColumns || part.row > kMaxRows) return std::nullopt;
  return part;
}

// The part moved, or nothing when it leaves the sheet.
std::optional<std::string> moved(const RefPart& part, int rows, int columns) {
  std::string out;
  if (part.column != 0) {
    // Absolute parts ignore the offset and relative ones add it. Example: "B3" moved by 2 rows and
    // -1 column gives column 1, row 5; moved by -2 columns it gives column 0 and so nothing.
    std::int64_t column = part.columnAbsolute ? part.column : part.column + columns;
    if (column < 1 || column > kMaxColumns) return std::nullopt;
    if (part.columnAbsolute) out += '$';
    out += columnLetters(static_cast<std::int32_t>(column));
  }
  if (part.row != 0) {
    std::int64_t row = part.rowAbsolute ? part.row : part.row + rows;
    if (row < 1 || row > kMaxRows) return std::nullopt;
    if (part.rowAbsolute) out += '$';
    out += std::to_string(row);
  }
  return out;
}

// Copies a quoted stretch ("..." or '...', doubled quotes inside) starting at `i`.
std::size_t copyQuoted(std::string_view f, std::size_t i, std::string& out) {
  char quote = f[i];
  std::size_t j = i + 1;
  while (j < f.size()) {
    if (f[j] == quote) {
      // A doubled quote is a quote inside the stretch, not its end.
      if (j + 1 < f.size() && f[j + 1] == quote) {
        j += 2;
        continue;
      }
      ++j;
      break;
    }
    ++j;
  }
  // An unclosed quote runs to the end of the formula, and all of it is copied.
  out.append(f.substr(i, j - i));
  return j;
}

// Counts nesting so a structured reference with inner brackets is copied whole up to its matching
// "]"; with no match the rest of the formula is copied.
std::size_t copyBracketed(std::string_view f, std::size_t i, std::string& out) {
  int depth = 0;
  std::size_t j = i;
  for (; j < f.size(); ++j) {
    if (f[j] == '[') ++depth;
    if (f[j] == ']' && --depth == 0) {
      ++j;
      break;
    }
  }
  out.append(f.substr(i, j - i));
  return j;
}

std::size_t wordEnd(std::string_view f, std::size_t i) {
  while (i < f.size() && isWordChar(f[i])) ++i;
  return i;
}

}  // namespace

std::string shiftFormula(std::string_view f, int rows, int columns) {
  std::string out;
  out.reserve(f.size() + 8);
  std::size_t i = 0;
  // Each branch copies or rewrites one token and moves i past it, so every character is handled
  // exactly once.
  while (i < f.size()) {
    char c = f[i];
    if (c == '"' || c == '\'') {
      i = copyQuoted(f, i, out);
      continue;
    }
    if (c == '[') {
      i = copyBracketed(f, i, out);
      continue;
    }
    if (!isWordChar(c)) {
      out += c;
      ++i;
      continue;
    }
    std::size_t end = wordEnd(f, i);
    std::string_view word = f.substr(i, end - i);
    const char after = end < f.size() ? f[end] : '\0';
    // A function name, a sheet name or a table name: not a reference.
    if (after == '(' || after == '!' || after == '[') {
      out.append(word);
      i = end;
      continue;
    }
    std::optional<RefPart> part = parsePart(word);
    if (!part) {
      out.append(word);
      i = end;
      continue;
    }
    const bool whole = part->column == 0 || part->row == 0;  // "B" or "3": one end of "B:D"
    if (whole) {
      // Only the two ends of a whole-column or whole-row range are references.
      std::size_t secondStart = end + 1;
      // The second end is the word right after ":"; without a ":" nothing is parsed and secondEnd
      // equals secondStart.
      std::size_t secondEnd = after == ':' ? wordEnd(f, secondStart) : secondStart;
      std::optional<RefPart> second =
          after == ':' ? parsePart(f.substr(secondStart, secondEnd - secondStart)) : std::nullopt;
      // Both ends must be the same kind, column with column or row with row; "B:3", or a lone word
      // such as "B", is copied unchanged.
      bool sameKind = second && (second->column == 0) == (part->column == 0) &&
                      (second->row == 0) == (part->row == 0);
      if (!sameKind) {
        out.append(word);
        i = end;
        continue;
      }
      auto a = moved(*part, rows, columns), b = moved(*second, rows, columns);
      // If either end leaves the sheet, the whole range, colon included, becomes a single #REF!.
      // Example: "B:D" moved by one column gives columns 3 and 5.
      out += a && b ? *a + ":" + *b : "#REF!";
      i = secondEnd;
      continue;
    }
    auto shifted = moved(*part, rows, columns);
    out += shifted ? *shifted : "#REF!";
    i = end;
  }
  return out;
}

}  // namespace gw::sheet::xlsx
