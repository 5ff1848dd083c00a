/*
 * Serves the Characters members over one cell. Count, Text and Font each read the cell's displayed
 * text again and clamp the stored start and length to it, so the stretch follows edits made since
 * the object was created. Font hands out a FontObject over the clamped stretch, and repoints the
 * one kept in spareFont_ when that reports idle instead of making another.
 */
#include "standins/sheet/characters_object.h"

#include <algorithm>

#include "platform/automation_error.h"
#include "standins/sheet/application.h"
#include "standins/sheet/font_object.h"
#include "standins/sheet/worksheet.h"

namespace gw::sheet {

CharactersObject::CharactersObject(const SheetContext& context, CellRef cell, std::int32_t start,
                                   std::int32_t length)
    : AutoObject(BorrowedHooks{context.app()->hooks()}),
      context_(context),
      cell_(cell),
      start_(start),
      length_(length) {}

// Throws AutomationError naming the rejected length; askedLength calls it for any length below 0.
void CharactersObject::refuseLength(std::int32_t length) {
  throw AutomationError("Unable to get the Characters property of the Range class: length " +
                        std::to_string(length) + " is negative");
}

std::u16string_view CharactersObject::text() const {
  const Worksheet& sheet = *context_.sheet();
  return sheet.shownText(sheet.cellOrBlank(cell_));
}

// Turns the 1-based start into a 0-based offset. A start of 1 or less gives 0, and a start past
// the end gives text.size(), which leaves no characters: for "Hello", start 3 gives 2 and start 9
// gives 5.
std::size_t CharactersObject::first(std::u16string_view text) const {
  return std::min(text.size(), static_cast<std::size_t>(std::max(start_, 1) - 1));
}

// Cannot underflow, because first() is at most text.size(). For "Hello" with start 3, rest is 3:
// length 2 gives 2, and length 10 or kToTheEnd gives 3.
std::size_t CharactersObject::count(std::u16string_view text) const {
  std::size_t rest = text.size() - first(text);
  return length_ == kToTheEnd ? rest : std::min(rest, static_cast<std::size_t>(length_));
}

Variant CharactersObject::font() {
  std::u16string_view shown = text();
  std::size_t start = first(shown);
  std::size_t length = count(shown);
  if (FontObject* spare = spareFont_.idle()) {
    spare->coverCharacters(start, length);  // made by this object, over its cell
    return spareFont_.handOutAgain();
  }
  return spareFont_.handOut(
      FontObject::create(context_, FontScope::characters(cell_, start, length)));
}

// Built once on first use and shared by every CharactersObject.
const MemberTable<CharactersObject>& CharactersObject::members() {
  static const MemberTable<CharactersObject> table = [] {
    using C = CharactersObject;
    MemberTable<C> t;
    t.prop("Application", [](C& c, const CallArgs&) { return c.context_.app()->asVariant(); });
    t.prop("Count", [](C& c, const CallArgs&) {
      return Variant(static_cast<std::int32_t>(c.count(c.text())));
    });
    t.prop("Text", [](C& c, const CallArgs&) {
      std::u16string_view text = c.text();
      return Variant(std::u16string(text.substr(c.first(text), c.count(text))));
    });
    t.prop("Font", [](C& c, const CallArgs&) { return c.font(); });
    return t;
  }();
  return table;
}

}  // namespace gw::sheet
