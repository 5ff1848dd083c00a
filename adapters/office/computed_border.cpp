#include "adapters/office/computed_border.h"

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

// One of the four properties a Border reports.
using BorderProperty = Variant (*)(const ReportedBorder&);

class ComputedBorder : public Dispatch {
 public:
  ComputedBorder(std::shared_ptr<UnoObject> range, std::int32_t index)
      : range_(std::move(range)), index_(index) {}

  Variant invoke(InvokeKind kind, std::string_view member, std::span<Arg> args,
                 const Variant* value) override {
    if (kind != InvokeKind::Put && args.empty()) {
      if (sameMemberName(member, "LineStyle"))
        return common(member, [](const ReportedBorder& b) { return Variant(b.lineStyle); });
      if (sameMemberName(member, "Weight"))
        return common(member, [](const ReportedBorder& b) { return Variant(b.weight); });
      if (sameMemberName(member, "ColorIndex"))
        return common(member, [](const ReportedBorder& b) { return Variant(b.colorIndex); });
      if (sameMemberName(member, "Color"))
        return common(
            member, [](const ReportedBorder& b) { return Variant(static_cast<double>(b.color)); });
    }
    return officeBorder()->invoke(kind, member, args, value);
  }
  std::string_view className() const override { return "Border"; }

 private:
  // The property over the cells' lines along the border line, read from the cells' formats.
  Variant common(std::string_view member, BorderProperty property) {
    const RangeCells cells(*range_, member);
    const std::vector<CellLines> parts = linesOfRange(cells.whole(), index_);
    if (cells.whole().cellCount() == 1 && parts.size() == 1) return property(ownLine(member));
    css::uno::Sequence<rtl::OUString> names(static_cast<sal_Int32>(parts.size()));
    for (std::size_t i = 0; i < parts.size(); ++i)
      names.getArray()[i] = rtl::OUString::createFromAscii(lineProperty(parts[i].line));
    if (parts.empty()) return Variant();  // no inside line of that kind
    if (index_ != xlDiagonalDown && index_ != xlDiagonalUp) {
      if (std::optional<css::table::BorderLine2> line = sameLineEverywhere(cells))
        return property(reportedLine(*line));
    }
    // Each cell's diagonal: every group lies along the line, whose blocks need not be read.
    const bool everyCell = parts.size() == 1 && parts.front().cells == cells.whole();
    CommonAnswer answer;
    cells.visitFormatGroups(names, !everyCell, [&](const FormatGroup& group) {
      for (std::size_t i = 0; i < parts.size() && !answer.mixed(); ++i) {
        bool along = everyCell;
        for (const CellBlock& b : group.blocks) along = along || overlap(b, parts[i].cells);
        if (along) answer.add(property(reportedLine(group.values[static_cast<sal_Int32>(i)])));
      }
      return !answer.mixed();
    });
    return answer.result();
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
};

}  // namespace

ObjectRef computedBorder(std::shared_ptr<UnoObject> range, std::int32_t index) {
  if (index < xlDiagonalDown || index > xlInsideHorizontal) return nullptr;
  return std::make_shared<ComputedBorder>(std::move(range), index);
}

}  // namespace gw::adapters::office
