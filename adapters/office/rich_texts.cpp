/*
 * Reads the rich texts of a range's cells and shares them between ranges. richTextsOf first
 * returns what the range already keeps. Next it looks for a live range of the same session,
 * document, sheet and change count whose block holds this one, and copies the overlapping cells
 * and any texts already read. Failing that, it asks the range for its cells with formatted content
 * and registers the result as a lender under one mutex. richRunsOf reads the texts of those cells
 * only when first asked, and textRuns splits each text into runs, paragraph by paragraph.
 */
#include "adapters/office/rich_texts.h"

#include <algorithm>
#include <com/sun/star/beans/XMultiPropertySet.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/sheet/CellFlags.hpp>
#include <com/sun/star/text/XTextRange.hpp>
#include <limits>
#include <memory>
#include <mutex>

#include "platform/uno/uno_object.h"

namespace gw::adapters::office {

namespace css = com::sun::star;
using css::uno::Any;
using css::uno::Reference;
using css::uno::UNO_QUERY_THROW;
using gw::uno::UnoObject;

// The names are built in kRunProperties order, so every values sequence read with them follows
// that order.
css::uno::Sequence<rtl::OUString> runPropertyNames() {
  css::uno::Sequence<rtl::OUString> names(static_cast<sal_Int32>(std::size(kRunProperties)));
  for (std::size_t i = 0; i < std::size(kRunProperties); ++i)
    names.getArray()[i] = rtl::OUString::createFromAscii(kRunProperties[i]);
  return names;
}

// goRight takes a 16-bit count, so a long move is made in steps of at most 32767. Example: 70000
// moves 32767, then 32767, then 4466. The loop stops as soon as the cursor cannot move.
void moveRight(const Reference<css::text::XTextCursor>& cursor, std::int32_t count, bool extend) {
  while (count > 0) {
    const auto step = static_cast<sal_Int16>(
        std::min<std::int32_t>(count, std::numeric_limits<sal_Int16>::max()));
    if (!cursor->goRight(step, extend)) return;
    count -= step;
  }
}

css::uno::Sequence<Any> characterAt(const Reference<css::text::XText>& text,
                                    std::int32_t position) {
  Reference<css::text::XTextCursor> cursor = text->createTextCursor();
  // The cursor moves to the position without selecting and then is extended over one character, so
  // the property read answers for that character alone.
  cursor->gotoStart(false);
  moveRight(cursor, position, false);
  moveRight(cursor, 1, true);
  return Reference<css::beans::XMultiPropertySet>(cursor, UNO_QUERY_THROW)
      ->getPropertyValues(runPropertyNames());
}

std::vector<TextRun> textRuns(const Reference<css::text::XText>& text) {
  const css::uno::Sequence<rtl::OUString> names = runPropertyNames();
  std::vector<TextRun> runs;
  Reference<css::container::XEnumeration> paragraphs =
      Reference<css::container::XEnumerationAccess>(text, UNO_QUERY_THROW)->createEnumeration();
  bool first = true;
  while (paragraphs->hasMoreElements()) {
    Reference<css::container::XEnumerationAccess> paragraph(paragraphs->nextElement(),
                                                            UNO_QUERY_THROW);
    // Each paragraph after the first is preceded by a one-character break run with no values;
    // nothing comes before the first paragraph.
    if (!first) runs.push_back({1, {}, true});
    first = false;
    Reference<css::container::XEnumeration> portions = paragraph->createEnumeration();
    while (portions->hasMoreElements()) {
      Reference<css::text::XTextRange> portion(portions->nextElement(), UNO_QUERY_THROW);
      const std::int32_t length = portion->getString().getLength();
      // Empty portions are skipped, so every text run has a length of at least one.
      if (length == 0) continue;
      runs.push_back({length, Reference<css::beans::XMultiPropertySet>(portion, UNO_QUERY_THROW)
                                  ->getPropertyValues(names)});
    }
  }
  return runs;
}

namespace {

// Whether two values hold the same object of the office: the bridge hands out one proxy for an
// object and interface.
bool sameObject(const Any& a, const Any& b) {
  // Two values match only when both hold an interface of the same type through the same pointer.
  return a.getValueTypeClass() == css::uno::TypeClass_INTERFACE &&
         a.getValueType() == b.getValueType() &&
         *static_cast<void* const*>(a.getValue()) == *static_cast<void* const*>(b.getValue());
}

// The rich texts ranges read themselves, while those ranges live.
std::mutex lendersMutex;
std::vector<std::weak_ptr<RichTexts>> lenders;

// A live range's rich texts around `wanted` as it stands now, if any.
std::shared_ptr<RichTexts> lenderAround(const RichTexts& wanted) {
  std::lock_guard<std::mutex> lock(lendersMutex);
  // Expired entries are dropped first, so the list does not grow with ranges that are gone.
  std::erase_if(lenders, [](const std::weak_ptr<RichTexts>& l) { return l.expired(); });
  for (const std::weak_ptr<RichTexts>& l : lenders) {
    std::shared_ptr<RichTexts> lender = l.lock();
    // A lender must share the session, the change count, the sheet and the document, and its block
    // must hold all of wanted's block. Example: a lender on rows 0..9 and a wanted range on rows
    // 2..3 overlap in rows 2..3, which equals wanted's block.
    if (lender && lender->session == wanted.session && lender->asOf == wanted.asOf &&
        lender->sheet == wanted.sheet && sameObject(lender->document, wanted.document) &&
        overlap(lender->block, wanted.block) == wanted.block)
      return lender;
  }
  return nullptr;
}

// What `lender` read of the cells of `rich`'s block.
void borrow(RichTexts& rich, const RichTexts& lender) {
  // The lender's cell blocks are clipped to this block, and blocks lying outside it are dropped.
  for (const CellBlock& b : lender.cells)
    if (std::optional<CellBlock> shared = overlap(b, rich.block)) rich.cells.push_back(*shared);
  // When the lender has not read its texts yet, they stay unread here, and richRunsOf reads them
  // on first use.
  if (!lender.texts) return;
  std::vector<CellRuns> texts;
  std::size_t at = 0;
  // `at` walks the lender's texts in the order they were read: block by block, row by row. The
  // cells taken therefore come in the same order as the clipped blocks, which keeps texts and
  // cells aligned.
  for (const CellBlock& b : lender.cells)
    for (std::int32_t row = b.top; row <= b.bottom; ++row)
      for (std::int32_t column = b.left; column <= b.right; ++column, ++at)
        if (rich.block.contains(row, column)) texts.push_back((*lender.texts)[at]);
  rich.texts = std::move(texts);
}

}  // namespace

RichTexts& richTextsOf(UnoObject& range, const RangeCells& cells) {
  using Kept = std::shared_ptr<RichTexts>;
  // Later calls for the same range return the object kept here.
  if (Kept* kept = range.kept<Kept>()) return **kept;
  auto rich = std::make_shared<RichTexts>();
  rich->session = &range.session();
  rich->document = range.binding().document;
  rich->sheet = range.cellRangeAddress().Sheet;
  rich->block = cells.whole();
  rich->asOf = range.session().changesMade();
  if (std::shared_ptr<RichTexts> lender =
          rich->document.hasValue() ? lenderAround(*rich) : nullptr) {
    borrow(*rich, *lender);
  } else {
    // Only cells whose content is formatted text are listed.
    rich->cells = cells.contentCells(static_cast<sal_Int16>(css::sheet::CellFlags::FORMATTED));
    std::lock_guard<std::mutex> lock(lendersMutex);
    // Only a range that read its own cells becomes a lender. The weak entry does not keep the
    // range's texts alive.
    lenders.push_back(rich);
  }
  // The range keeps the shared pointer, so the texts live as long as the range does.
  return *range.keep(std::move(rich));
}

std::vector<CellRuns>& richRunsOf(UnoObject& range, const RangeCells& cells, RichTexts& rich) {
  if (!rich.texts) {
    std::vector<CellRuns> read;
    const CellBlock& whole = cells.whole();
    Reference<css::table::XCellRange> texts = range.cellRange();
    range.guarded(cells.member(), [&] {
      for (const CellBlock& b : rich.cells)
        for (std::int32_t row = b.top; row <= b.bottom; ++row)
          for (std::int32_t column = b.left; column <= b.right; ++column) {
            // Cell positions are offsets from the range's first cell. Example: the cell at row 5,
            // column 3 of a range whose whole block starts at row 2, column 1 is read at column 2,
            // row 3.
            Reference<css::text::XText> text(
                texts->getCellByPosition(column - whole.left, row - whole.top), UNO_QUERY_THROW);
            read.push_back({text, textRuns(text)});
          }
    });
    // The texts are stored only after every listed cell has been read.
    rich.texts = std::move(read);
  }
  return *rich.texts;
}

}  // namespace gw::adapters::office
