// A LibreOffice range's cells read in a few calls over the bridge, however many cells it holds:
// grouped by format, by kind of content, and the merged areas they lie in. Each call crosses
// into the office, so what is asked of the range as a whole is answered from these and worked
// out here, rather than asked of each cell.
#pragma once

#include <com/sun/star/table/XCellRange.hpp>
#include <com/sun/star/uno/Any.hxx>
#include <com/sun/star/uno/Sequence.hxx>
#include <functional>
#include <optional>
#include <rtl/ustring.hxx>
#include <string_view>
#include <vector>

#include "adapters/office/range_lines.h"

namespace gw::uno {
class UnoObject;
}

namespace gw::adapters::office {

// Cells of a range that share every cell format (LibreOffice's unique cell formats), with the
// values of the properties asked for, in the order asked.
struct FormatGroup {
  std::vector<CellBlock> blocks;
  css::uno::Sequence<css::uno::Any> values;
};

// How many cells of `cells` the blocks hold (blocks do not overlap one another).
std::int64_t cellsWithin(const std::vector<CellBlock>& blocks, const CellBlock& cells);

// The cells of one range, read for one member (named in errors).
class RangeCells {
 public:
  RangeCells(gw::uno::UnoObject& range, std::string_view member) : range_(range), member_(member) {}

  gw::uno::UnoObject& range() const { return range_; }
  std::string_view member() const { return member_; }
  // The block the range covers (its first area's), asked of the range when first needed.
  const CellBlock& whole() const;

  // Calls visit(group) for each group of the cells that share a format, every cell in one
  // group, until it returns false; a cell property read of a group answers for each of its
  // cells. A group costs about three calls, and one more for its blocks when `withBlocks`
  // (otherwise they are left empty). A range of one cell is one group, read in place.
  using GroupVisit = std::function<bool(const FormatGroup& group)>;
  void visitFormatGroups(const css::uno::Sequence<rtl::OUString>& properties, bool withBlocks,
                         const GroupVisit& visit) const;
  // Every group, with its blocks.
  std::vector<FormatGroup> formatGroups(const css::uno::Sequence<rtl::OUString>& properties) const;

  // The cells with content of the kinds `flags` names (css::sheet::CellFlags).
  std::vector<CellBlock> contentCells(sal_Int16 flags) const;

  // The merged areas sharing a cell with the range, whole (they may reach beyond it), in no
  // particular order.
  std::vector<CellBlock> mergedAreas() const;

  // The cells with a format of their own: a cell style other than the default one, or a format
  // property set on the cell itself.
  std::vector<CellBlock> formattedCells() const;

  // The blocks of the range's cells that are shown: on no hidden row or column.
  std::vector<CellBlock> shownCells() const;

  // A block of the range's sheet beside the range, read as the range's own cells: its cells
  // grouped by format with their blocks (as formatGroups), and the blocks of them that are shown.
  // Both are empty for a block reaching past the sheet's last row or column.
  std::vector<FormatGroup> formatGroupsOf(
      const CellBlock& block, const css::uno::Sequence<rtl::OUString>& properties) const;
  std::vector<CellBlock> shownCellsOf(const CellBlock& block) const;

 private:
  // The office's range of `block` of the range's sheet, kept for the next read of the same block;
  // null past the sheet's end.
  css::uno::Reference<css::table::XCellRange> cellsOf(const CellBlock& block) const;

  gw::uno::UnoObject& range_;
  std::string_view member_;
  mutable std::optional<CellBlock> whole_;
  mutable std::optional<CellBlock> besideBlock_;
  mutable css::uno::Reference<css::table::XCellRange> beside_;
};

}  // namespace gw::adapters::office
