#include "standins/sheet/border_object.h"

#include <array>
#include <cstddef>
#include <type_traits>
#include <utility>

#include "platform/automation_error.h"
#include "platform/common_value.h"
#include "platform/sheet_palette.h"
#include "standins/sheet/application.h"

namespace gw::sheet {

namespace {

[[noreturn]] void refuse(std::string_view property, std::int32_t code) {
  throw AutomationError("Unable to set the " + std::string(property) +
                        " property of the Border class: " + std::to_string(code) +
                        " is not allowed");
}

// One side of the cells of an area.
struct LinePart {
  Area cells;
  BorderIndex side = BorderIndex::Left;
};

// The sides of cells that make up Borders(index) of an area: one part for the cells' diagonals
// or an outer edge, two for an inside line (the cells before it and the cells after it), none
// when the area has no inside line of that kind.
struct LineParts {
  std::array<LinePart, 2> parts;
  std::size_t count = 0;
  const LinePart* begin() const { return parts.data(); }
  const LinePart* end() const { return parts.data() + count; }
  void add(const Area& cells, BorderIndex side) { parts[count++] = {cells, side}; }
};

LineParts linePartsOf(const Area& a, std::int32_t index) {
  LineParts line;
  switch (index) {
    case xlEdgeLeft:
      line.add({a.top, a.left, a.bottom, a.left}, BorderIndex::Left);
      break;
    case xlEdgeRight:
      line.add({a.top, a.right, a.bottom, a.right}, BorderIndex::Right);
      break;
    case xlEdgeTop:
      line.add({a.top, a.left, a.top, a.right}, BorderIndex::Top);
      break;
    case xlEdgeBottom:
      line.add({a.bottom, a.left, a.bottom, a.right}, BorderIndex::Bottom);
      break;
    case xlInsideVertical:
      if (a.left < a.right) {
        line.add({a.top, a.left, a.bottom, a.right - 1}, BorderIndex::Right);
        line.add({a.top, a.left + 1, a.bottom, a.right}, BorderIndex::Left);
      }
      break;
    case xlInsideHorizontal:
      if (a.top < a.bottom) {
        line.add({a.top, a.left, a.bottom - 1, a.right}, BorderIndex::Bottom);
        line.add({a.top + 1, a.left, a.bottom, a.right}, BorderIndex::Top);
      }
      break;
    default:  // a diagonal
      line.add(a, BorderIndex(index));
      break;
  }
  return line;
}

// A line that is drawn: giving a weight or colour to no line draws a continuous one.
void drawn(Border& b) {
  if (!b.hasLine()) b.lineStyle = xlContinuous;
}

}  // namespace

BorderObject::BorderObject(const SheetContext& context, AreaList areas, std::int32_t index)
    : AutoObject(BorrowedHooks{context.app()->hooks()}),
      context_(context),
      areas_(std::move(areas)),
      index_(index) {}

namespace {

// A line as each property reports it.
std::int32_t styleOf(const Border& x) {
  return x.lineStyle;
}
std::int32_t weightOf(const Border& x) {
  return x.weight;
}
std::int32_t colorIndexOf(const Border& x) {
  return x.reportedColorIndex();
}
// The colour as a number with red in the low byte and blue in the high byte; automatic and no
// line read as black.
double colorOf(const Border& x) {
  return static_cast<double>(swapRedAndBlue(x.rgb()));
}

}  // namespace

template <class Read>
Variant BorderObject::common(Variant LineAnswers::*answer, const Read& read) const {
  // One side of one cell, as a reader of a table asks for it cell by cell: read in place,
  // without a walk over the line.
  if (areas_.size() == 1 && areas_.front().cellCount() == 1 && index_ <= kLastBorderIndex)
    return Variant(read(context_.sheet()->border(areas_.front().topLeft(), BorderIndex(index_))));
  return answers().*answer;
}

const BorderObject::LineAnswers& BorderObject::answers() const {
  const Worksheet& sheet = *context_.sheet();
  if (answers_ && answersAt_ == sheet.changeCount()) return *answers_;
  CommonValue<std::int32_t> style, weight, colorIndex;
  CommonValue<double> color;
  bool allMixed = false;  // nothing more to learn from the rest of the line
  for (const Area& area : areas_) {
    for (const LinePart& part : linePartsOf(area, index_))
      sheet.visitLines(
          part.cells, part.side,
          [&](const Border& b) {
            style.add(styleOf(b));
            weight.add(weightOf(b));
            colorIndex.add(colorIndexOf(b));
            color.add(colorOf(b));
            allMixed = style.mixed() && weight.mixed() && colorIndex.mixed() && color.mixed();
          },
          &allMixed);
  }
  // Null too when no cell lies along the line.
  answers_ = LineAnswers{style.result(), weight.result(), colorIndex.result(), color.result()};
  answersAt_ = sheet.changeCount();
  return *answers_;
}

void BorderObject::change(const std::function<void(Border&)>& edit) {
  Worksheet& sheet = *context_.sheet();
  answers_.reset();
  for (const Area& area : areas_) {
    // An inside line is written from the cells before it only: a cell's line on an edge it
    // shares takes the edge from its neighbour (Worksheet::setBorder).
    const LineParts parts = linePartsOf(area, index_);
    if (parts.count == 0) continue;
    const LinePart& part = *parts.begin();
    sheet.update(part.cells, [&](CellRef ref, Cell&) {
      Border b = sheet.border(ref, part.side);
      edit(b);
      sheet.setBorder(ref, part.side, b);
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
        [](B& b, const CallArgs&) { return b.common(&LineAnswers::lineStyle, styleOf); },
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
        "Weight", [](B& b, const CallArgs&) { return b.common(&LineAnswers::weight, weightOf); },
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
        [](B& b, const CallArgs&) { return b.common(&LineAnswers::colorIndex, colorIndexOf); },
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
    // Setting the colour also sets ColorIndex to the nearest palette entry.
    t.prop(
        "Color", [](B& b, const CallArgs&) { return b.common(&LineAnswers::color, colorOf); },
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
