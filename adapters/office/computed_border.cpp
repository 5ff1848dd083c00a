#include "adapters/office/computed_border.h"

#include <array>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/table/BorderLine2.hpp>
#include <com/sun/star/table/TableBorder2.hpp>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "adapters/office/cell_formats.h"
#include "adapters/office/range_cells.h"
#include "adapters/office/shown_lines.h"
#include "platform/automation_object.h"
#include "platform/excel_constants.h"
#include "platform/uno/uno_object.h"

namespace gw::adapters::office {

namespace css = com::sun::star;
using gw::uno::UnoObject;

namespace {

// The cell property that holds line `line` (5..10) of a cell.
const char* lineProperty(std::int32_t line) {
  switch (line) {
    case xlDiagonalDown:
      return "DiagonalTLBR2";
    case xlDiagonalUp:
      return "DiagonalBLTR2";
    case xlEdgeLeft:
      return "LeftBorder2";
    case xlEdgeTop:
      return "TopBorder2";
    case xlEdgeBottom:
      return "BottomBorder2";
    default:
      return "RightBorder2";
  }
}

StoredBorderLine storedLine(const css::table::BorderLine2& line) {
  return {static_cast<std::uint32_t>(line.Color), line.LineStyle,
          static_cast<std::uint32_t>(line.LineWidth)};
}

StoredBorderLine storedLine(const css::uno::Any& value) {
  css::table::BorderLine2 line;
  value >>= line;
  return storedLine(line);
}

css::uno::Sequence<rtl::OUString> propertyNames(const std::vector<std::int32_t>& lines) {
  css::uno::Sequence<rtl::OUString> names(static_cast<sal_Int32>(lines.size()));
  for (std::size_t i = 0; i < lines.size(); ++i)
    names.getArray()[i] = rtl::OUString::createFromAscii(lineProperty(lines[i]));
  return names;
}

// The groups of cells with the line each holds, the one at `at` of the properties read.
std::vector<LinedBlocks> linedBlocks(const std::vector<FormatGroup>& groups, std::size_t at) {
  std::vector<LinedBlocks> lined;
  lined.reserve(groups.size());
  for (const FormatGroup& g : groups)
    lined.push_back({g.blocks, storedLine(g.values[static_cast<sal_Int32>(at)])});
  return lined;
}

// The line every side of every cell of the range holds, when they all hold the same (a range
// without lines, a table lined all over): the office's table border of the range tells so in one
// call. It sorts each side of each cell into one of its six lines (the outer ones, the ones
// inside), each valid only when every side sorted into it holds the same line; so all valid and
// alike, the ones with sides sorted into them, means every side holds that line.
std::optional<css::table::BorderLine2> sameLineEverywhere(const RangeCells& cells) {
  auto properties = cells.range().cellRangeAs<css::beans::XPropertySet>();
  css::table::TableBorder2 table;
  cells.range().guarded(cells.member(),
                        [&] { properties->getPropertyValue("TableBorder2") >>= table; });
  const CellBlock& whole = cells.whole();
  const bool valid = table.IsTopLineValid && table.IsBottomLineValid && table.IsLeftLineValid &&
                     table.IsRightLineValid && table.IsHorizontalLineValid &&
                     table.IsVerticalLineValid;
  const css::table::BorderLine2& line = table.TopLine;
  if (!valid || !(table.BottomLine == line) || !(table.LeftLine == line) ||
      !(table.RightLine == line) || (whole.bottom > whole.top && !(table.HorizontalLine == line)) ||
      (whole.right > whole.left && !(table.VerticalLine == line)))
    return std::nullopt;
  return line;
}

// The four properties a Border reports, each from a cell's line.
struct BorderProperty {
  std::string_view name;
  Variant (*of)(const ReportedBorder&);
};
constexpr std::array<BorderProperty, 4> kProperties = {{
    {"LineStyle", [](const ReportedBorder& b) { return Variant(b.lineStyle); }},
    {"Weight", [](const ReportedBorder& b) { return Variant(b.weight); }},
    {"ColorIndex", [](const ReportedBorder& b) { return Variant(b.colorIndex); }},
    {"Color", [](const ReportedBorder& b) { return Variant(static_cast<double>(b.color)); }},
}};
using Answers = std::array<Variant, kProperties.size()>;

class ComputedBorder : public Dispatch {
 public:
  ComputedBorder(std::shared_ptr<UnoObject> range, std::int32_t index)
      : range_(std::move(range)), index_(index) {}

  Variant invoke(InvokeKind kind, std::string_view member, std::span<Arg> args,
                 const Variant* value) override {
    if (kind != InvokeKind::Put && args.empty()) {
      for (std::size_t p = 0; p < kProperties.size(); ++p)
        if (sameMemberName(member, kProperties[p].name)) return answer(member, p);
    }
    // A change through the office's own border: what was read before no longer holds.
    if (kind == InvokeKind::Put) answers_.reset();
    return officeBorder()->invoke(kind, member, args, value);
  }
  std::string_view className() const override { return "Border"; }

 private:
  // The property of kProperties at `wanted` over the lines the cells along the border line show.
  // The four properties come from the same lines, so one walk over the lines answers all four;
  // what it answers is kept for the other three reads a reader makes of this border object,
  // unless it stopped early at a difference in the wanted one.
  Variant answer(std::string_view member, std::size_t wanted) {
    if (answers_) return (*answers_)[wanted];
    const RangeCells cells(*range_, member);
    const std::vector<CellLines> parts = linesOfRange(cells.whole(), index_);
    if (parts.empty()) return Variant();  // no inside line of that kind
    std::array<CommonAnswer, kProperties.size()> common;
    const auto show = [&](const StoredBorderLine& line) {
      const ReportedBorder reported = reportBorder(line);
      for (std::size_t p = 0; p < kProperties.size(); ++p)
        common[p].add(kProperties[p].of(reported));
      return !common[wanted].mixed();
    };
    const bool diagonal = index_ == xlDiagonalDown || index_ == xlDiagonalUp;
    const bool complete = diagonal ? diagonalLines(cells, show) : edgeLines(cells, parts, show);
    Answers out;
    for (std::size_t p = 0; p < kProperties.size(); ++p) out[p] = common[p].result();
    if (complete) answers_ = out;
    return out[wanted];
  }

  // Each cell's diagonal: every group lies along the line, whose blocks need not be read.
  bool diagonalLines(const RangeCells& cells,
                     const std::function<bool(const StoredBorderLine&)>& show) const {
    bool complete = true;
    cells.visitFormatGroups(propertyNames({index_}), false, [&](const FormatGroup& group) {
      complete = show(storedLine(group.values[0]));
      return complete;
    });
    return complete;
  }

  // The lines the cells show along an edge of the range or a line inside it: their own, or
  // their neighbours' across it (inside the range for a line inside it, beside the range for an
  // edge). A range whose cells all hold the same line on every side shows that line everywhere
  // inside it, and along its edges too unless that is no line.
  bool edgeLines(const RangeCells& cells, const std::vector<CellLines>& parts,
                 const std::function<bool(const StoredBorderLine&)>& show) const {
    const CellBlock& whole = cells.whole();
    if (whole.cellCount() > 1) {
      if (std::optional<css::table::BorderLine2> line = sameLineEverywhere(cells)) {
        const StoredBorderLine stored = storedLine(*line);
        if (hasLine(stored) || index_ == xlInsideVertical || index_ == xlInsideHorizontal)
          return show(stored);
      }
    }
    // Each part's own side, then the side facing it.
    std::vector<std::int32_t> sides;
    for (const CellLines& part : parts) sides.push_back(part.line);
    for (const CellLines& part : parts) sides.push_back(facingSide(part.line));
    const std::vector<FormatGroup> groups = cells.formatGroups(propertyNames(sides));
    for (std::size_t i = 0; i < parts.size(); ++i) {
      const CellLines& part = parts[i];
      const std::optional<CellBlock> across = blockAcross(part.cells, part.line);
      const bool inside = across && overlap(*across, whole) == across;
      Neighbours neighbours;
      neighbours.lines = [&, i, across, inside]() -> std::vector<LinedBlocks> {
        if (!across) return {};
        if (inside) return linedBlocks(groups, parts.size() + i);
        return linedBlocks(cells.formatGroupsOf(*across, propertyNames({facingSide(part.line)})),
                           0);
      };
      neighbours.shown = [&, across, inside]() -> std::vector<CellBlock> {
        if (!across) return {};
        return inside ? cells.shownCells() : cells.shownCellsOf(*across);
      };
      if (!visitShownLines(part.cells, part.line, linedBlocks(groups, i), neighbours, show))
        return false;
    }
    return true;
  }

  ObjectRef officeBorder() {
    if (!office_) {
      Arg index(index_);
      office_ = range_
                    ->toVariant(range_->invokeDirect(InvokeKind::Get, "Borders",
                                                     std::span<Arg>(&index, 1), nullptr))
                    .toObject();
    }
    return office_;
  }

  std::shared_ptr<UnoObject> range_;
  std::int32_t index_;
  ObjectRef office_;
  // The four properties, once a walk over the lines answered them all.
  std::optional<Answers> answers_;
};

}  // namespace

ObjectRef computedBorder(std::shared_ptr<UnoObject> range, std::int32_t index) {
  if (index < xlDiagonalDown || index > xlInsideHorizontal) return nullptr;
  return std::make_shared<ComputedBorder>(std::move(range), index);
}

}  // namespace gw::adapters::office
