// The Characters automation object: a stretch of one cell's text by start and length.
// Start counts from 1 in UTF-16 units; a start before 1 counts as 1, a start past the end
// gives no characters, and a length running past the end stops at it. Without a length the
// stretch runs to the end of the text. The stretch is measured against the cell's text at
// each call, so it follows later edits of the cell. A cell holding a number or a boolean has
// no separately formatted characters: a font change through it applies to the whole cell.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/automation_object.h"
#include "standins/sheet/cell_address.h"
#include "standins/sheet/sheet_context.h"
#include "standins/sheet/spare_object.h"

namespace gw::sheet {

class FontObject;

class CharactersObject : public AutoObject<CharactersObject> {
 public:
  static constexpr std::string_view kClassName = "Characters";
  static const MemberTable<CharactersObject>& members();
  // The length of a stretch that runs to the end of the text.
  static constexpr std::int32_t kToTheEnd = -1;
  // A length a caller asked for; raises for a negative one.
  static std::int32_t askedLength(std::int32_t length) {
    if (length < 0) refuseLength(length);
    return length;
  }
  // The characters from `start` on, `length` of them or kToTheEnd. Made in the caller's body,
  // so that the object and its reference count stay in registers on their way out.
  static std::shared_ptr<CharactersObject> create(const SheetContext& context, CellRef cell,
                                                  std::int32_t start, std::int32_t length) {
    return makePooled<CharactersObject>(context, cell, start, length);
  }

  // Points this object at another stretch of the same cell, as create() takes it.
  void restart(std::int32_t start, std::int32_t length) {
    start_ = start;
    length_ = length;
  }

 private:
  friend struct PooledAllocator<CharactersObject>;  // makes it in create()

  CharactersObject(const SheetContext& context, CellRef cell, std::int32_t start,
                   std::int32_t length);
  [[noreturn]] static void refuseLength(std::int32_t length);

  // The cell's text as displayed (valid until the sheet is next used), and the stretch
  // [first, first + count) clamped to it.
  std::u16string_view text() const;
  std::size_t first(std::u16string_view text) const;
  std::size_t count(std::u16string_view text) const;
  Variant font();

  SheetContext context_;
  CellRef cell_;
  std::int32_t start_;
  std::int32_t length_;  // or kToTheEnd
  SpareObject<FontObject> spareFont_;
};

}  // namespace gw::sheet
