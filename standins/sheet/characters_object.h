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

namespace gw::sheet {

class CharactersObject : public AutoObject<CharactersObject> {
 public:
  static constexpr std::string_view kClassName = "Characters";
  static const MemberTable<CharactersObject>& members();
  // The characters from `start` to the end of the text, or `length` of them (raises for a
  // negative length). Made in the caller's body: one is made for every character read, and the
  // object and its reference count then stay in registers on their way out.
  static std::shared_ptr<CharactersObject> create(const SheetContext& context, CellRef cell,
                                                  std::int32_t start) {
    return makePooled<CharactersObject>(context, cell, start, kToTheEnd);
  }
  static std::shared_ptr<CharactersObject> create(const SheetContext& context, CellRef cell,
                                                  std::int32_t start, std::int32_t length) {
    if (length < 0) refuseLength(length);
    return makePooled<CharactersObject>(context, cell, start, length);
  }

 private:
  friend struct PooledAllocator<CharactersObject>;  // makes it in create()
  // The length of a stretch that runs to the end of the text.
  static constexpr std::int32_t kToTheEnd = -1;

  CharactersObject(const SheetContext& context, CellRef cell, std::int32_t start,
                   std::int32_t length);
  [[noreturn]] static void refuseLength(std::int32_t length);

  // The cell's text as displayed (valid until the sheet is next used), and the stretch
  // [first, first + count) clamped to it.
  std::u16string_view text() const;
  std::size_t first(std::u16string_view text) const;
  std::size_t count(std::u16string_view text) const;

  SheetContext context_;
  CellRef cell_;
  std::int32_t start_;
  std::int32_t length_;  // or kToTheEnd
};

}  // namespace gw::sheet
