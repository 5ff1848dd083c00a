// The rich texts of a LibreOffice range's cells (texts with runs of formats of their own), read
// run by run with the character properties the computed Font members come from. What a range
// reads is kept with it while this process changes nothing through the session, and lent to the
// ranges inside it that are read while it lives: a reader asks its selection, then the
// selection's columns, rows and cells, about the same texts.
#pragma once

#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextCursor.hpp>
#include <com/sun/star/uno/Any.hxx>
#include <com/sun/star/uno/Sequence.hxx>
#include <cstdint>
#include <optional>
#include <rtl/ustring.hxx>
#include <vector>

#include "adapters/office/range_cells.h"

namespace gw::uno {
class UnoObject;
}

namespace gw::adapters::office {

// The character properties read for each run, in this order.
inline constexpr const char* kRunProperties[] = {"CharHeight", "CharEscapement", "CharUnderline"};
css::uno::Sequence<rtl::OUString> runPropertyNames();

// Moves a text cursor `count` characters right (it moves at most 32767 at a time).
void moveRight(const css::uno::Reference<css::text::XTextCursor>& cursor, std::int32_t count,
               bool extend);

// A stretch of a cell's text as the office splits it into runs of one format, or the break
// between two of its paragraphs (one character, whose format is read on its own when needed).
struct TextRun {
  std::int32_t length = 0;
  css::uno::Sequence<css::uno::Any> values;  // of kRunProperties; none yet for a paragraph break
  bool paragraphBreak = false;
};

// A cell's text and its runs.
struct CellRuns {
  css::uno::Reference<css::text::XText> text;
  std::vector<TextRun> runs;
};

// The runs of a cell's text, in order. Inside the office's call guard.
std::vector<TextRun> textRuns(const css::uno::Reference<css::text::XText>& text);

// kRunProperties of the character at `position` (from 0) of a cell's text. Inside the office's
// call guard.
css::uno::Sequence<css::uno::Any> characterAt(const css::uno::Reference<css::text::XText>& text,
                                              std::int32_t position);

// The cells of a range whose texts have runs of their own, and (read when first needed) those
// texts, cell by cell along the blocks, each block row by row.
struct RichTexts {
  std::vector<CellBlock> cells;
  std::optional<std::vector<CellRuns>> texts;

  // Where the range lies, to lend what it read to ranges inside it.
  const void* session = nullptr;
  css::uno::Any document;
  std::int16_t sheet = 0;
  CellBlock block;
  std::uint64_t asOf = 0;  // the session's changesMade() when read
};

// The rich texts of the range of `cells`: kept with the range, lent by a live range around it,
// or found.
RichTexts& richTextsOf(gw::uno::UnoObject& range, const RangeCells& cells);
// Their texts, read on first use.
std::vector<CellRuns>& richRunsOf(gw::uno::UnoObject& range, const RangeCells& cells,
                                  RichTexts& rich);

}  // namespace gw::adapters::office
