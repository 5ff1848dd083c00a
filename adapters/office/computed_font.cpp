#include "adapters/office/computed_font.h"

#include <algorithm>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextCursor.hpp>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "adapters/office/cell_formats.h"
#include "adapters/office/range_cells.h"
#include "adapters/office/rich_texts.h"
#include "platform/automation_object.h"
#include "platform/uno/uno_object.h"

namespace gw::adapters::office {

namespace css = com::sun::star;
using css::uno::Any;
using css::uno::Reference;
using css::uno::UNO_QUERY_THROW;
using gw::uno::UnoObject;

namespace {

// A Font property computed here: the office's character property it comes from (of
// kRunProperties) and how the spreadsheet reports it.
struct FontProperty {
  const char* member;
  std::size_t stored;
  // Whether a cell holds it for all its characters: a cell's raised or lowered position is
  // always the baseline, only runs of a text move.
  bool heldByCells;
  Variant (*report)(const Any& stored);
};

const FontProperty kFontProperties[] = {
    {"Size", 0, true,
     [](const Any& v) {
       double points = 0;
       v >>= points;
       return Variant(points);
     }},
    {"Superscript", 1, false,
     [](const Any& v) {
       sal_Int16 escapement = 0;
       v >>= escapement;
       return Variant(reportSuperscript(escapement));
     }},
    {"Subscript", 1, false,
     [](const Any& v) {
       sal_Int16 escapement = 0;
       v >>= escapement;
       return Variant(reportSubscript(escapement));
     }},
    {"Underline", 2, true,
     [](const Any& v) {
       sal_Int16 underline = 0;
       v >>= underline;
       return Variant(reportUnderline(underline));
     }},
};

const FontProperty* computedProperty(std::string_view member) {
  for (const FontProperty& p : kFontProperties)
    if (sameMemberName(member, p.member)) return &p;
  return nullptr;
}

std::u16string u16Of(const rtl::OUString& text) {
  return std::u16string(reinterpret_cast<const char16_t*>(text.getStr()),
                        static_cast<std::size_t>(text.getLength()));
}

// A character property of the characters of a span of the range's first cell, read through
// the range's own text cursor. The cursor is this process's own: where it stands is known, so
// a read of the characters it spans already, or of the next ones, moves it without starting
// over (a reader reads a text character by character).
Any characterProperty(UnoObject& range, const Span& span, std::string_view member,
                      const char* name) {
  UnoObject::CellText& cell = range.cellText();
  Any value;
  range.guarded(member, [&] {
    const bool placed = span.length >= 0 && cell.spanStart > 0;
    if (placed && span.start == cell.spanStart && span.length == cell.spanLength) {
      // the cursor spans these characters already
    } else if (placed && span.start == cell.spanStart + cell.spanLength) {
      cell.spanStart = 0;  // unknown until the moves have been made
      cell.cursor->collapseToEnd();
      moveRight(cell.cursor, span.length, true);
    } else {
      cell.spanStart = 0;
      cell.cursor->gotoStart(false);
      moveRight(cell.cursor, span.start - 1, false);
      if (span.length < 0)
        cell.cursor->gotoEnd(true);
      else
        moveRight(cell.cursor, span.length, true);
    }
    if (span.length >= 0) {
      cell.spanStart = span.start;
      cell.spanLength = span.length;
    }
    value = cell.cursorProperties->getPropertyValue(rtl::OUString::createFromAscii(name));
  });
  return value;
}

// Adds the property of characters [from, from + count) of a cell's text to `answer`.
void addCharacters(CommonAnswer& answer, CellRuns& cell, const FontProperty& property,
                   std::int32_t from, std::int32_t count) {
  std::int64_t at = 0;
  for (TextRun& run : cell.runs) {
    const std::int64_t first = std::max<std::int64_t>(at, from);
    const std::int64_t end = std::min<std::int64_t>(at + run.length, std::int64_t{from} + count);
    at += run.length;
    if (first >= end) continue;
    if (!run.values.hasElements())
      run.values = characterAt(cell.text, static_cast<std::int32_t>(first));
    answer.add(property.report(run.values[static_cast<sal_Int32>(property.stored)]));
    if (answer.mixed()) return;
  }
}

// The property over every character of every cell of the range. A cell whose text has runs of
// its own is read run by run; every other cell's characters are in the cell's own format, read
// for a group of cells of one format at once.
Variant overCells(UnoObject& range, std::string_view member, const FontProperty& property) {
  const RangeCells cells(range, member);
  RichTexts& rich = richTextsOf(range, cells);
  const std::vector<CellBlock>& runs = rich.cells;
  // A property only runs hold, over a range without them: the plain cells' answer.
  if (!property.heldByCells && runs.empty()) return property.report(Any());
  const CellBlock& whole = cells.whole();
  CommonAnswer answer;
  if (!property.heldByCells) {
    if (cellsWithin(runs, whole) < whole.cellCount()) answer.add(property.report(Any()));
  } else {
    // Without rich texts every group has plain cells, and its blocks need not be read.
    const rtl::OUString stored = rtl::OUString::createFromAscii(kRunProperties[property.stored]);
    cells.visitFormatGroups(css::uno::Sequence<rtl::OUString>(&stored, 1), !runs.empty(),
                            [&](const FormatGroup& group) {
                              std::int64_t plain = group.blocks.empty() ? 1 : 0;
                              for (const CellBlock& b : group.blocks)
                                plain += b.cellCount() - cellsWithin(runs, b);
                              if (plain > 0) answer.add(property.report(group.values[0]));
                              return !answer.mixed();
                            });
    if (answer.mixed()) return Variant();
  }
  if (runs.empty()) return answer.result();
  std::vector<CellRuns>& texts = richRunsOf(range, cells, rich);
  range.guarded(member, [&] {
    for (CellRuns& text : texts) {
      addCharacters(answer, text, property, 0, std::numeric_limits<std::int32_t>::max());
      if (answer.mixed()) break;
    }
  });
  return answer.result();
}

// The part of `text` a span covers, as Characters(Start, Length) counts it: its first
// character (from 0) and how many.
std::pair<std::int32_t, std::int32_t> spanOf(std::int32_t textLength, const Span& span) {
  const std::int32_t from = std::min(std::max<std::int32_t>(span.start, 1) - 1, textLength);
  const std::int32_t rest = textLength - from;
  return {from, span.length < 0 ? rest : std::min(rest, span.length)};
}

std::u16string cellText(UnoObject& range, std::string_view member) {
  std::u16string text;
  UnoObject::CellText& cell = range.cellText();
  range.guarded(member, [&] { text = u16Of(cell.text->getString()); });
  return text;
}

// The property over the characters of a span of the range's first cell. A single character
// (or none) is read through the cursor, as a reader reads a text character by character; a
// longer span run by run, a paragraph break as the single character it is.
Variant overSpan(UnoObject& range, const Span& span, std::string_view member,
                 const FontProperty& property) {
  const auto cursorRead = [&] {
    return property.report(characterProperty(range, span, member, kRunProperties[property.stored]));
  };
  if (span.length == 0 || span.length == 1) return cursorRead();
  const auto [from, count] =
      spanOf(static_cast<std::int32_t>(cellText(range, member).size()), span);
  if (count <= 1) return cursorRead();
  CommonAnswer answer;
  UnoObject::CellText& cell = range.cellText();
  range.guarded(member, [&] {
    CellRuns runs{cell.text, textRuns(cell.text)};
    addCharacters(answer, runs, property, from, count);
  });
  return answer.result();
}

// The office's own Characters(Start, Length) of a range, for what is not computed here.
ObjectRef officeCharacters(const std::shared_ptr<UnoObject>& range, const Span& span) {
  std::vector<Arg> args;
  if (span.start != 1 || span.length >= 0) {
    args.emplace_back(span.start);
    if (span.length >= 0) args.emplace_back(span.length);
  }
  return range->toVariant(range->invokeDirect(InvokeKind::Get, "Characters", args, nullptr))
      .toObject();
}

// The Font of a range's cells (no span) or of characters of its first cell.
class ComputedFont : public Dispatch {
 public:
  ComputedFont(std::shared_ptr<UnoObject> range, std::optional<Span> span)
      : range_(std::move(range)), span_(span) {}

  Variant invoke(InvokeKind kind, std::string_view member, std::span<Arg> args,
                 const Variant* value) override {
    if (kind != InvokeKind::Put && args.empty()) {
      if (const FontProperty* property = computedProperty(member))
        return span_ ? overSpan(*range_, *span_, member, *property)
                     : overCells(*range_, member, *property);
    }
    return officeFont()->invoke(kind, member, args, value);
  }
  std::string_view className() const override { return "Font"; }

 private:
  ObjectRef officeFont() {
    if (!office_)
      office_ = span_
                    ? Variant(officeCharacters(range_, *span_)).get("Font").toObject()
                    : range_->toVariant(range_->invokeDirect(InvokeKind::Get, "Font", {}, nullptr))
                          .toObject();
    return office_;
  }

  std::shared_ptr<UnoObject> range_;
  std::optional<Span> span_;
  ObjectRef office_;
};

// Characters(Start, Length) of a range: Count and Text from the cell's text, a Font that
// computes its properties over the characters; the rest through the office's own Characters.
class ComputedCharacters : public Dispatch {
 public:
  ComputedCharacters(std::shared_ptr<UnoObject> range, Span span)
      : range_(std::move(range)), span_(span) {}

  Variant invoke(InvokeKind kind, std::string_view member, std::span<Arg> args,
                 const Variant* value) override {
    if (kind != InvokeKind::Put && args.empty()) {
      if (sameMemberName(member, "Font"))
        return Variant(ObjectRef(std::make_shared<ComputedFont>(range_, span_)));
      if (sameMemberName(member, "Count") || sameMemberName(member, "Text")) {
        const std::u16string text = cellText(*range_, member);
        const auto [from, count] = spanOf(static_cast<std::int32_t>(text.size()), span_);
        if (sameMemberName(member, "Count")) return Variant(count);
        return Variant(
            text.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(count)));
      }
    }
    if (!office_) office_ = officeCharacters(range_, span_);
    return office_->invoke(kind, member, args, value);
  }
  std::string_view className() const override { return "Characters"; }

 private:
  std::shared_ptr<UnoObject> range_;
  Span span_;
  ObjectRef office_;
};

}  // namespace

ObjectRef computedFont(std::shared_ptr<UnoObject> range) {
  return std::make_shared<ComputedFont>(std::move(range), std::nullopt);
}

ObjectRef computedCharacters(std::shared_ptr<UnoObject> range, Span span) {
  return std::make_shared<ComputedCharacters>(std::move(range), span);
}

}  // namespace gw::adapters::office
