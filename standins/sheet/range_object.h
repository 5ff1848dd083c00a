// The Range automation object: a set of areas of one sheet, seen as cells, as rows or as
// columns (Range.Rows and Range.Columns give the same cells counted by rows or columns).
#pragma once

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/automation_object.h"
#include "standins/sheet/area_list.h"
#include "standins/sheet/cell_address.h"
#include "standins/sheet/sheet_context.h"
#include "standins/sheet/spare_object.h"

namespace gw::sheet {

class BorderObject;
class CharactersObject;

enum class RangeView { Cells, Rows, Columns };

class RangeObject : public AutoObject<RangeObject> {
 public:
  static constexpr std::string_view kClassName = "Range";
  static const MemberTable<RangeObject>& members();
  // Made in the caller's body, as several are made for every cell read.
  static std::shared_ptr<RangeObject> create(const SheetContext& context, AreaList areas,
                                             RangeView view = RangeView::Cells) {
    return makePooled<RangeObject>(context, std::move(areas), view);
  }

  const SheetContext& context() const { return context_; }
  const AreaList& areas() const { return areas_; }
  RangeView view() const { return view_; }
  Worksheet& sheet() const;
  const Area& firstArea() const { return areas_.front(); }

 private:
  friend struct PooledAllocator<RangeObject>;  // makes it in create()
  RangeObject(const SheetContext& context, AreaList areas, RangeView view);

  Variant rangeOf(AreaList areas, RangeView view = RangeView::Cells) const;
  Variant count() const;
  // Item(row, column) or Item(index) as counted in `view`.
  Variant item(const CallArgs& args, RangeView view) const;
  Area itemArea(const CallArgs& args, RangeView view) const;
  Variant mergeCells() const;
  void merge(bool across);
  Variant value() const;
  void setValue(const Variant& value);
  Variant numberFormat() const;
  void setNumberFormat(const std::u16string& code);
  Variant rowHeight() const;
  void setRowHeight(double points);
  Variant columnWidth() const;
  void setColumnWidth(double characters);
  void autoFit();
  void select();
  Variant characters(const CallArgs& args);
  Variant borders(const CallArgs& args);
  Variant alignment(bool horizontal) const;
  void setAlignment(bool horizontal, const Variant& value);

  SheetContext context_;
  AreaList areas_;
  RangeView view_;
  SpareObject<CharactersObject> spareCharacters_;
  SpareObject<BorderObject> spareBorder_;
};

}  // namespace gw::sheet
