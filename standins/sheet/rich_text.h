// Character runs of a cell's text: reading the font of any stretch of characters and changing
// one property over a stretch, splitting and re-joining runs as needed.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "standins/sheet/cell.h"

namespace gw::sheet {

// A change to one property of a font (e.g. make it superscript).
using FontEdit = std::function<void(Font&)>;

// The cell's text as pieces of one font each; a text without runs is one piece in the cell's
// font, an empty or non-text cell gives no pieces.
std::vector<RichTextPiece> richTextOf(const Cell& cell);

// Makes the cell's value the joined text of the pieces, each in its own font.
void setRichText(Cell& cell, const std::vector<RichTextPiece>& pieces);

// The fonts in use over characters [start, start + length) (0-based UTF-16 units), one entry
// per run touched. An empty stretch reports the font at `start` (the last character's font
// past the end). A cell without text reports its own font.
std::vector<Font> fontsOfCharacters(const Cell& cell, std::size_t start, std::size_t length);

// Calls visit(font) for each font fontsOfCharacters reports, in the same order, without
// copying runs or fonts: a font property of one character is read on every character scan.
template <class Visit>
void visitFontsOfCharacters(const Cell& cell, std::size_t start, std::size_t length,
                            const Visit& visit) {
  // Without runs the whole text (or the empty cell) is in the cell's font.
  if (cell.runs.empty()) {
    visit(cell.format.font);
    return;
  }
  const std::size_t end = start + length;
  std::size_t begin = 0;
  bool touchedAny = false;
  for (const TextRun& run : cell.runs) {
    const std::size_t runEnd = begin + run.length;
    bool touched =
        length == 0 ? (start >= begin && start < runEnd) : (begin < end && runEnd > start);
    if (touched) {
      touchedAny = true;
      visit(run.font);
    }
    begin = runEnd;
  }
  if (!touchedAny) visit(cell.runs.back().font);  // an empty stretch past the end
}

// Applies `edit` to characters [start, start + length) of the cell's text. A cell without
// text has no separate characters: the edit applies to the cell's font.
void editCharacters(Cell& cell, std::size_t start, std::size_t length, const FontEdit& edit);

// Applies `edit` to the cell's font and to every run of its text.
void editAllCharacters(Cell& cell, const FontEdit& edit);

// Joins neighbouring runs of equal fonts and drops runs that say no more than the cell font.
void normaliseRuns(Cell& cell);

}  // namespace gw::sheet
