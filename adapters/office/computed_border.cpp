#include "adapters/office/computed_border.h"

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/table/BorderLine2.hpp>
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

ReportedBorder reportedLine(const css::uno::Any& value) {
  css::table::BorderLine2 line;
  value >>= line;
  return reportBorder({static_cast<std::uint32_t>(line.Color), line.LineStyle,
                       static_cast<std::uint32_t>(line.LineWidth)});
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
    const CellBlock whole = blockOf(*range_, member);
    const std::vector<CellLines> parts = linesOfRange(whole, index_);
    if (whole.cellCount() == 1 && parts.size() == 1) return property(ownLine(member));
    css::uno::Sequence<rtl::OUString> names(static_cast<sal_Int32>(parts.size()));
    for (std::size_t i = 0; i < parts.size(); ++i)
      names.getArray()[i] = rtl::OUString::createFromAscii(lineProperty(parts[i].line));
    CommonAnswer answer;
    for (const FormatGroup& group : formatGroups(*range_, member, names)) {
      for (std::size_t i = 0; i < parts.size() && !answer.mixed(); ++i) {
        bool along = false;
        for (const CellBlock& b : group.blocks) along = along || overlap(b, parts[i].cells);
        if (along) answer.add(property(reportedLine(group.values[static_cast<sal_Int32>(i)])));
      }
    }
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
