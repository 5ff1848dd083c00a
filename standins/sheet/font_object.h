// The Font automation object, over the whole text of a range's cells or over some characters
// of one cell. Reading a property that differs across its characters gives Null (Empty).
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/automation_object.h"
#include "standins/sheet/area_list.h"
#include "standins/sheet/cell_address.h"
#include "standins/sheet/rich_text.h"
#include "standins/sheet/sheet_context.h"

namespace gw::sheet {

// The characters a Font object covers.
struct FontScope {
  AreaList areas;               // every character of these cells ...
  std::optional<CellRef> cell;  // ... or characters [start, start + length) of one cell
  std::size_t start = 0;
  std::size_t length = 0;

  static FontScope wholeCells(AreaList areas) { return {std::move(areas), {}, 0, 0}; }
  static FontScope characters(CellRef cell, std::size_t start, std::size_t length) {
    return {{}, cell, start, length};
  }
};

class FontObject : public AutoObject<FontObject> {
 public:
  static constexpr std::string_view kClassName = "Font";
  static const MemberTable<FontObject>& members();
  // Made in the caller's body, as one is made for every character read.
  static std::shared_ptr<FontObject> create(const SheetContext& context, FontScope scope) {
    return makePooled<FontObject>(context, std::move(scope));
  }

  // Points this object, made over characters of one cell, at other characters of that cell.
  void coverCharacters(std::size_t start, std::size_t length) {
    scope_.start = start;
    scope_.length = length;
  }

 private:
  friend struct PooledAllocator<FontObject>;  // makes it in create()
  FontObject(const SheetContext& context, FontScope scope);

  // The value of one property over the scope (each font in use, one per run touched), or
  // Null when it differs.
  template <class Read>
  Variant common(const Read& read) const;
  void apply(const FontEdit& edit);

  SheetContext context_;
  FontScope scope_;
};

}  // namespace gw::sheet
