/*
 * Keeps a cell's character formatting as runs, each a length and a font, laid over the cell's text
 * in order. An empty run list means the whole text uses the cell font, and normaliseRuns restores
 * that short form after each edit: it drops empty runs, joins neighbours with equal fonts and
 * clears the list when one run matches the cell font or there is no text. Edits split the runs at
 * the edit's bounds, change the fonts of the runs inside, then normalise.
 */
#include "standins/sheet/rich_text.h"

#include <algorithm>

namespace gw::sheet {

namespace {

std::size_t textLength(const Cell& cell) {
  const std::u16string* text = cell.text();
  return text ? text->size() : 0;
}

// The runs of the cell, or one run of the whole text in the cell font when it has none.
std::vector<TextRun> explicitRuns(const Cell& cell) {
  // The runs are returned as a copy, so callers can split them without touching the cell.
  if (!cell.runs.empty()) return cell.runs;
  std::size_t length = textLength(cell);
  if (length == 0) return {};
  return {TextRun{length, cell.format.font}};
}

// Splits runs so that a run boundary falls at `position`.
void splitAt(std::vector<TextRun>& runs, std::size_t position) {
  std::size_t begin = 0;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    std::size_t end = begin + runs[i].length;
    // Strict comparisons: a position on a boundary or past the end needs no split. Runs [5, 3]
    // split at 6 become [5, 1, 2].
    if (position > begin && position < end) {
      TextRun tail{end - position, runs[i].font};
      runs[i].length = position - begin;
      runs.insert(runs.begin() + static_cast<std::ptrdiff_t>(i) + 1, tail);
      return;
    }
    begin = end;
  }
}

}  // namespace

std::vector<RichTextPiece> richTextOf(const Cell& cell) {
  std::vector<RichTextPiece> pieces;
  const std::u16string* text = cell.text();
  if (!text) return pieces;
  std::size_t begin = 0;
  for (const TextRun& run : explicitRuns(cell)) {
    // The runs are taken to cover the text exactly, piece by piece from its start.
    pieces.push_back({text->substr(begin, run.length), run.font});
    begin += run.length;
  }
  return pieces;
}

void setRichText(Cell& cell, const std::vector<RichTextPiece>& pieces) {
  std::u16string text;
  cell.runs.clear();
  for (const RichTextPiece& piece : pieces) {
    text += piece.text;
    cell.runs.push_back({piece.text.size(), piece.font});
  }
  cell.value = std::move(text);
  normaliseRuns(cell);
}

std::vector<Font> fontsOfCharacters(const Cell& cell, std::size_t start, std::size_t length) {
  std::vector<Font> fonts;
  visitFontsOfCharacters(cell, start, length, [&](const Font& f) { fonts.push_back(f); });
  return fonts;
}

void editCharacters(Cell& cell, std::size_t start, std::size_t length, const FontEdit& edit) {
  std::size_t total = textLength(cell);
  // A cell without text has no characters to format, so the edit goes to the cell font.
  if (total == 0) {
    edit(cell.format.font);
    return;
  }
  // The end is clipped to the text: total 10, start 8, length 5 gives end 10; a start at or past
  // the end edits nothing.
  std::size_t end = std::min(total, start + length);
  if (start >= end) return;
  std::vector<TextRun> runs = explicitRuns(cell);
  splitAt(runs, start);
  splitAt(runs, end);
  std::size_t begin = 0;
  for (TextRun& run : runs) {
    // After both splits each run lies wholly inside or wholly outside start..end, so a run is
    // edited when its first character lies inside.
    if (begin >= start && begin < end) edit(run.font);
    begin += run.length;
  }
  cell.runs = std::move(runs);
  normaliseRuns(cell);
}

void editAllCharacters(Cell& cell, const FontEdit& edit) {
  // The cell font and every run are edited, so text added later takes the edited font too.
  edit(cell.format.font);
  for (TextRun& run : cell.runs) edit(run.font);
  normaliseRuns(cell);
}

void normaliseRuns(Cell& cell) {
  std::vector<TextRun> joined;
  for (const TextRun& run : cell.runs) {
    if (run.length == 0) continue;
    if (!joined.empty() && joined.back().font == run.font)
      joined.back().length += run.length;
    else
      joined.push_back(run);
  }
  // Runs matching the cell font as one run, or on a cell without text, carry nothing and are
  // cleared.
  if (textLength(cell) == 0 || (joined.size() == 1 && joined.front().font == cell.format.font))
    joined.clear();
  cell.runs = std::move(joined);
}

}  // namespace gw::sheet
