#include "standins/sheet/border_object.h"

#include <type_traits>
#include <utility>
#include "platform/automation_error.h"
#include "standins/sheet/application.h"

#include "platform/sheet_palette.h"
#include "standins/sheet/common_value.h"

namespace gw::sheet {

namespace {

[[noreturn]] void refuse(std::string_view property, std::int32_t code) {
  throw AutomationError("Unable to set the " + std::string(property) +
                        " property of the Border class: " + std::to_string(code) +
                        " is not allowed");
}

// A line that is drawn: giving a weight or colour to no line draws a continuous one.
void drawn(Border& b) {
  if (!b.hasLine()) b.lineStyle = xlContinuous;
}

}  // namespace

BorderObject::BorderObject(const SheetContext& context, AreaList areas, BorderIndex index)
    : AutoObject(BorrowedHooks{context.app()->hooks()}),
      context_(context),
      areas_(std::move(areas)),
      index_(index) {}

Area BorderObject::lineCells(const Area& area) const {
  switch (index_) {
    case BorderIndex::Left:
      return {area.top, area.left, area.bottom, area.left};
    case BorderIndex::Right:
      return {area.top, area.right, area.bottom, area.right};
    case BorderIndex::Top:
      return {area.top, area.left, area.top, area.right};
    case BorderIndex::Bottom:
      return {area.bottom, area.left, area.bottom, area.right};
    default:
      return area;
  }
}

template <class Read>
Variant BorderObject::common(const Read& read) const {
  const Worksheet& sheet = *context_.sheet();
  using Value = std::decay_t<decltype(read(std::declval<const Border&>()))>;
  // One side of one cell, as a reader of a table asks for it cell by cell: read in place,
  // without a walk over the line.
  if (areas_.size() == 1 && areas_.front().cellCount() == 1)
    return Variant(read(sheet.border(areas_.front().topLeft(), index_)));
  CommonValue<Value> value;
  for (const Area& area : areas_) {
    sheet.visit(lineCells(area), [&](const Cell& c, const CellRef* position) {
      value.add(read(position ? sheet.border(c, *position, index_) : c.format.borders[index_]));
    });
  }
  return value.result();
}

void BorderObject::change(const std::function<void(Border&)>& edit) {
  Worksheet& sheet = *context_.sheet();
  for (const Area& area : areas_) {
    sheet.update(lineCells(area), [&](CellRef ref, Cell&) {
      Border b = sheet.border(ref, index_);
      edit(b);
      sheet.setBorder(ref, index_, b);
    });
  }
}

const MemberTable<BorderObject>& BorderObject::members() {
  static const MemberTable<BorderObject> table = [] {
    using B = BorderObject;
    MemberTable<B> t;
    t.prop("Application", [](B& b, const CallArgs&) { return b.context_.app()->asVariant(); });
    t.prop(
        "LineStyle",
        [](B& b, const CallArgs&) {
          return b.common([](const Border& x) { return std::int32_t{x.lineStyle}; });
        },
        [](B& b, const CallArgs&, const Variant& v) {
          std::int32_t style = v.toInt32();
          if (!isLineStyle(style)) refuse("LineStyle", style);
          b.change([=](Border& x) {
            if (style == xlLineStyleNone)
              x = Border{};
            else
              x.lineStyle = style;
          });
        });
    t.prop(
        "Weight",
        [](B& b, const CallArgs&) {
          return b.common([](const Border& x) { return std::int32_t{x.weight}; });
        },
        [](B& b, const CallArgs&, const Variant& v) {
          std::int32_t weight = v.toInt32();
          if (!isBorderWeight(weight)) refuse("Weight", weight);
          b.change([=](Border& x) {
            drawn(x);
            x.weight = weight;
          });
        });
    t.prop(
        "ColorIndex",
        [](B& b, const CallArgs&) {
          return b.common([](const Border& x) { return std::int32_t{x.reportedColorIndex()}; });
        },
        [](B& b, const CallArgs&, const Variant& v) {
          std::int32_t index = v.toInt32();
          if (index == xlColorIndexNone) {
            b.change([](Border& x) { x = Border{}; });
            return;
          }
          if (!isBorderColorIndex(index)) refuse("ColorIndex", index);
          b.change([=](Border& x) {
            drawn(x);
            x.setColorIndex(index);
          });
        });
    // The colour as a number with red in the low byte and blue in the high byte; automatic and
    // no line read as black. Setting it also sets ColorIndex to the nearest palette entry.
    t.prop(
        "Color",
        [](B& b, const CallArgs&) {
          return b.common(
              [](const Border& x) { return static_cast<double>(swapRedAndBlue(x.rgb())); });
        },
        [](B& b, const CallArgs&, const Variant& v) {
          std::int32_t color = v.toInt32();
          if (color < 0 || color > 0xFFFFFF) refuse("Color", color);
          b.change([=](Border& x) {
            drawn(x);
            x.setRgb(swapRedAndBlue(static_cast<std::uint32_t>(color)));
          });
        });
    return t;
  }();
  return table;
}

}  // namespace gw::sheet
