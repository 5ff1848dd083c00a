#include "adapters/office/computed_border.h"

#include <array>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/table/BorderLine2.hpp>
#include <com/sun/star/table/TableBorder2.hpp>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "adapters/office/cell_formats.h"
#include "adapters/office/range_cells.h"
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

ReportedBorder reportedLine(const css::table::BorderLine2& line) {
  return reportBorder({static_cast<std::uint32_t>(line.Color), line.LineStyle,
                       static_cast<std::uint32_t>(line.LineWidth)});
}

ReportedBorder reportedLine(const css::uno::Any& value) {
  css::table::BorderLine2 line;
  value >>= line;
  return reportedLine(line);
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
  // The property of kProperties at `wanted` over the cells' lines along the border line, read
  // from the cells' formats. The four properties come from the same lines, so one walk over the
  // lines answers all four; what it answers is kept for the other three reads a reader makes
  // of this border object, unless it stopped early at a difference in the wanted one.
  Variant answer(std::string_view member, std::size_t wanted) {
    if (answers_) return (*answers_)[wanted];
    const RangeCells cells(*range_, member);
    const std::vector<CellLines> parts = linesOfRange(cells.whole(), index_);
    auto all = [](const ReportedBorder& b) {
      Answers out;
      for (std::size_t p = 0; p < kProperties.size(); ++p) out[p] = kProperties[p].of(b);
      return out;
    };
    if (cells.whole().cellCount() == 1 && parts.size() == 1) {
      answers_ = all(ownLine(member));
      return (*answers_)[wanted];
    }
    if (parts.empty()) return Variant();  // no inside line of that kind
    css::uno::Sequence<rtl::OUString> names(static_cast<sal_Int32>(parts.size()));
    for (std::size_t i = 0; i < parts.size(); ++i)
      names.getArray()[i] = rtl::OUString::createFromAscii(lineProperty(parts[i].line));
    if (index_ != xlDiagonalDown && index_ != xlDiagonalUp) {
      if (std::optional<css::table::BorderLine2> line = sameLineEverywhere(cells)) {
        answers_ = all(reportedLine(*line));
        return (*answers_)[wanted];
      }
    }
    // Each cell's diagonal: every group lies along the line, whose blocks need not be read.
    const bool everyCell = parts.size() == 1 && parts.front().cells == cells.whole();
    std::array<CommonAnswer, kProperties.size()> common;
    bool complete = true;
    cells.visitFormatGroups(names, !everyCell, [&](const FormatGroup& group) {
      for (std::size_t i = 0; i < parts.size() && !common[wanted].mixed(); ++i) {
        bool along = everyCell;
        for (const CellBlock& b : group.blocks) along = along || overlap(b, parts[i].cells);
        if (!along) continue;
        const ReportedBorder line = reportedLine(group.values[static_cast<sal_Int32>(i)]);
        for (std::size_t p = 0; p < kProperties.size(); ++p) common[p].add(kProperties[p].of(line));
      }
      complete = !common[wanted].mixed();
      return complete;
    });
    Answers out;
    for (std::size_t p = 0; p < kProperties.size(); ++p) out[p] = common[p].result();
    if (complete) answers_ = out;
    return out[wanted];
  }

  // The line of a range of one cell, read from the cell itself.
  ReportedBorder ownLine(std::string_view member) {
    auto cell = range_->cellRangeAs<css::beans::XPropertySet>();
    css::uno::Any value;
    range_->guarded(member, [&] {
      value = cell->getPropertyValue(rtl::OUString::createFromAscii(lineProperty(index_)));
    });
    return reportedLine(value);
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
