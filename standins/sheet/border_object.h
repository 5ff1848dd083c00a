// The Border automation object: one line (Borders(index)) of a range. An edge index means
// the range's outer edge: Borders(7) of B3:D5 is the left line of B3, B4 and B5; the
// diagonals mean every cell's diagonal. Reading a property that differs along the line gives
// Null (Empty); writing sets it on every cell of the line.
#pragma once

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/automation_object.h"
#include "standins/sheet/area_list.h"
#include "standins/sheet/border.h"
#include "standins/sheet/cell_address.h"
#include "standins/sheet/sheet_context.h"

namespace gw::sheet {

class BorderObject : public AutoObject<BorderObject> {
 public:
  static constexpr std::string_view kClassName = "Border";
  static const MemberTable<BorderObject>& members();
  // Made in the caller's body, as one is made for every border read.
  static std::shared_ptr<BorderObject> create(const SheetContext& context, AreaList areas,
                                              BorderIndex index) {
    return makePooled<BorderObject>(context, std::move(areas), index);
  }

  // Points this object at another line of the same cells.
  void moveTo(BorderIndex index) { index_ = index; }

 private:
  friend struct PooledAllocator<BorderObject>;  // makes it in create()
  BorderObject(const SheetContext& context, AreaList areas, BorderIndex index);

  // The cells along the line within one area.
  Area lineCells(const Area& area) const;
  template <class Read>
  Variant common(const Read& read) const;
  // Changes the line of every cell along it, starting from the line as it is drawn now.
  void change(const std::function<void(Border&)>& edit);

  SheetContext context_;
  AreaList areas_;
  BorderIndex index_;
};

}  // namespace gw::sheet
