#include "adapters/office/range_cells.h"

#include <algorithm>
#include <com/sun/star/beans/XMultiPropertySet.hpp>
#include <com/sun/star/beans/XPropertyState.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/lang/IndexOutOfBoundsException.hpp>
#include <com/sun/star/sheet/XCellRangeAddressable.hpp>
#include <com/sun/star/sheet/XCellRangesQuery.hpp>
#include <com/sun/star/sheet/XSheetCellCursor.hpp>
#include <com/sun/star/sheet/XSheetCellRange.hpp>
#include <com/sun/star/sheet/XSheetCellRanges.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/sheet/XUniqueCellFormatRangesSupplier.hpp>
#include <com/sun/star/table/CellRangeAddress.hpp>
#include <com/sun/star/table/XCellCursor.hpp>

#include "platform/uno/uno_object.h"

namespace gw::adapters::office {

namespace css = com::sun::star;
using css::uno::Any;
using css::uno::Reference;
using css::uno::Sequence;
using css::uno::UNO_QUERY_THROW;
using gw::uno::UnoObject;

namespace {

CellBlock blockOfAddress(const css::table::CellRangeAddress& a) {
  return {a.StartRow, a.StartColumn, a.EndRow, a.EndColumn};
}

std::vector<CellBlock> blocksOf(const Reference<css::sheet::XSheetCellRanges>& ranges) {
  std::vector<CellBlock> blocks;
  for (const css::table::CellRangeAddress& a : ranges->getRangeAddresses())
    blocks.push_back(blockOfAddress(a));
  return blocks;
}

// A cursor over one cell at a time, moved from cell to cell, that finds the merged area a cell
// lies in: four calls a cell, where a cursor made for each cell takes more.
class MergeProbe {
 public:
  // Starts on `first`, a range of one cell.
  MergeProbe(const Reference<css::sheet::XSheetCellRange>& first, const CellBlock& at)
      : cursor_(first->getSpreadsheet()->createCursorByRange(first)),
        moves_(cursor_, UNO_QUERY_THROW),
        address_(cursor_, UNO_QUERY_THROW),
        at_(at) {}

  // The merged area holding the cell; the cell alone when it is in none.
  CellBlock areaOf(std::int32_t row, std::int32_t column) {
    cursor_->collapseToSize(1, 1);
    moves_->gotoOffset(column - at_.left, row - at_.top);
    cursor_->collapseToMergedArea();
    at_ = blockOfAddress(address_->getRangeAddress());
    return at_;
  }

 private:
  Reference<css::sheet::XSheetCellCursor> cursor_;
  Reference<css::table::XCellCursor> moves_;
  Reference<css::sheet::XCellRangeAddressable> address_;
  CellBlock at_;  // what the cursor covers
};

// Calls visit(group) for each group of the range's cells that share a format, as LibreOffice
// groups them (the cell ranges of one format each), until it returns false. Inside the office's
// call guard of the caller.
template <class Visit>
void forEachFormatGroup(const Reference<css::sheet::XUniqueCellFormatRangesSupplier>& cells,
                        const Visit& visit) {
  Reference<css::container::XIndexAccess> unique = cells->getUniqueCellFormatRanges();
  const sal_Int32 count = unique->getCount();
  for (sal_Int32 i = 0; i < count; ++i) {
    Reference<css::sheet::XSheetCellRanges> group;
    unique->getByIndex(i) >>= group;
    if (group.is() && !visit(group)) return;
  }
}

// The cells of `cells` (the block `block`) grouped by format, with their blocks and the values of
// `properties`; a single cell read in place. Inside the office's call guard of the caller.
std::vector<FormatGroup> groupsOfCells(const Reference<css::table::XCellRange>& cells,
                                       const CellBlock& block,
                                       const Sequence<rtl::OUString>& properties) {
  const auto valuesOf = [&](const Reference<css::uno::XInterface>& of) {
    return properties.hasElements() ? Reference<css::beans::XMultiPropertySet>(of, UNO_QUERY_THROW)
                                          ->getPropertyValues(properties)
                                    : Sequence<Any>();
  };
  if (block.cellCount() == 1) return {FormatGroup{{block}, valuesOf(cells)}};
  std::vector<FormatGroup> groups;
  forEachFormatGroup(Reference<css::sheet::XUniqueCellFormatRangesSupplier>(cells, UNO_QUERY_THROW),
                     [&](const Reference<css::sheet::XSheetCellRanges>& group) {
                       groups.push_back({blocksOf(group), valuesOf(group)});
                       return true;
                     });
  return groups;
}

// The blocks of the cells of `cells` that are shown. Inside the office's call guard.
std::vector<CellBlock> shownBlocksOf(const Reference<css::sheet::XCellRangesQuery>& cells) {
  return blocksOf(cells->queryVisibleCells());
}

// The format properties a cell can hold of its own (besides its cell style): any set on a cell
// makes it a formatted cell.
constexpr const char* kOwnFormats[] = {
    "NumberFormat",  "CharFontName",  "CharHeight",  "CharWeight",    "CharPosture",
    "CharUnderline", "CharStrikeout", "CharColor",   "CellBackColor", "HoriJustify",
    "VertJustify",   "IsTextWrapped", "RotateAngle", "ParaIndent",    "ShrinkToFit",
    "TopBorder",     "BottomBorder",  "LeftBorder",  "RightBorder",   "DiagonalTLBR",
    "DiagonalBLTR"};

}  // namespace

const CellBlock& RangeCells::whole() const {
  if (!whole_) whole_ = blockOfAddress(range_.cellRangeAddress());
  return *whole_;
}

void RangeCells::visitFormatGroups(const Sequence<rtl::OUString>& properties, bool withBlocks,
                                   const GroupVisit& visit) const {
  if (whole().cellCount() == 1) {  // one cell, as a reader asks cell by cell: read in place
    FormatGroup one{{whole()}, {}};
    if (properties.hasElements()) {
      auto cell = range_.cellRangeAs<css::beans::XMultiPropertySet>();
      range_.guarded(member_, [&] { one.values = cell->getPropertyValues(properties); });
    }
    visit(one);
    return;
  }
  range_.guarded(member_, [&] {
    forEachFormatGroup(range_.cellRangeAs<css::sheet::XUniqueCellFormatRangesSupplier>(),
                       [&](const Reference<css::sheet::XSheetCellRanges>& group) {
                         FormatGroup made;
                         if (withBlocks) made.blocks = blocksOf(group);
                         if (properties.hasElements())
                           made.values =
                               Reference<css::beans::XMultiPropertySet>(group, UNO_QUERY_THROW)
                                   ->getPropertyValues(properties);
                         return visit(made);
                       });
  });
}

std::vector<FormatGroup> RangeCells::formatGroups(const Sequence<rtl::OUString>& properties) const {
  std::vector<FormatGroup> groups;
  visitFormatGroups(properties, true, [&](const FormatGroup& group) {
    if (!group.blocks.empty()) groups.push_back(group);
    return true;
  });
  return groups;
}

std::vector<CellBlock> RangeCells::contentCells(sal_Int16 flags) const {
  auto query = range_.cellRangeAs<css::sheet::XCellRangesQuery>();
  std::vector<CellBlock> blocks;
  range_.guarded(member_, [&] { blocks = blocksOf(query->queryContentCells(flags)); });
  return blocks;
}

std::vector<CellBlock> RangeCells::mergedAreas() const {
  std::vector<CellBlock> areas;
  if (whole().cellCount() == 1) {
    auto cell = range_.cellRangeAs<css::sheet::XSheetCellRange>();
    range_.guarded(member_, [&] {
      const CellBlock area = MergeProbe(cell, whole()).areaOf(whole().top, whole().left);
      if (area.cellCount() > 1) areas.push_back(area);
    });
    return areas;
  }
  // A group's cells share a format, and where a cell lies in a merged area is part of its
  // format: the first cell of each merged area, and how far the area reaches, or that the cell
  // is covered by an area. So one cell of a group tells whether its cells are merged and, for
  // the first cells of areas, how far each area reaches. A covered cell whose area starts
  // outside the range is asked on its own.
  const std::vector<FormatGroup> groups = formatGroups({});
  std::vector<const FormatGroup*> covered;
  Reference<css::table::XCellRange> cells = range_.cellRange();
  range_.guarded(member_, [&] {
    Reference<css::sheet::XSheetCellRange> first(cells->getCellRangeByPosition(0, 0, 0, 0),
                                                 UNO_QUERY_THROW);
    MergeProbe probe(first, {whole().top, whole().left, whole().top, whole().left});
    for (const FormatGroup& group : groups) {
      const CellBlock& cell = group.blocks.front();
      const CellBlock area = probe.areaOf(cell.top, cell.left);
      if (area.cellCount() == 1) continue;  // not merged
      if (area.top != cell.top || area.left != cell.left) {
        covered.push_back(&group);
        continue;
      }
      const std::int32_t down = area.bottom - area.top;
      const std::int32_t across = area.right - area.left;
      for (const CellBlock& b : group.blocks)
        for (std::int32_t row = b.top; row <= b.bottom; ++row)
          for (std::int32_t column = b.left; column <= b.right; ++column)
            areas.push_back({row, column, row + down, column + across});
    }
    for (const FormatGroup* group : covered) {
      for (const CellBlock& b : group->blocks)
        for (std::int32_t row = b.top; row <= b.bottom; ++row)
          for (std::int32_t column = b.left; column <= b.right; ++column) {
            const bool known = std::any_of(areas.begin(), areas.end(), [&](const CellBlock& a) {
              return a.contains(row, column);
            });
            if (!known) areas.push_back(probe.areaOf(row, column));
          }
    }
  });
  return areas;
}

std::vector<CellBlock> RangeCells::formattedCells() const {
  Sequence<rtl::OUString> names(static_cast<sal_Int32>(std::size(kOwnFormats)));
  for (std::size_t i = 0; i < std::size(kOwnFormats); ++i)
    names.getArray()[i] = rtl::OUString::createFromAscii(kOwnFormats[i]);
  const rtl::OUString styleName("CellStyle");
  const Sequence<rtl::OUString> style(&styleName, 1);
  std::vector<CellBlock> blocks;
  range_.guarded(member_, [&] {
    forEachFormatGroup(range_.cellRangeAs<css::sheet::XUniqueCellFormatRangesSupplier>(),
                       [&](const Reference<css::sheet::XSheetCellRanges>& group) {
                         // A group holds one format: what its cells hold of their own is what the
                         // group does.
                         Reference<css::beans::XPropertyState> states(group, UNO_QUERY_THROW);
                         bool own = false;
                         for (css::beans::PropertyState state : states->getPropertyStates(names))
                           own = own || state == css::beans::PropertyState_DIRECT_VALUE;
                         if (!own) {
                           rtl::OUString cellStyle;
                           Reference<css::beans::XMultiPropertySet>(group, UNO_QUERY_THROW)
                               ->getPropertyValues(style)[0] >>= cellStyle;
                           own = cellStyle != "Default";
                         }
                         if (own)
                           for (const CellBlock& b : blocksOf(group)) blocks.push_back(b);
                         return true;
                       });
  });
  return blocks;
}

std::vector<CellBlock> RangeCells::shownCells() const {
  auto query = range_.cellRangeAs<css::sheet::XCellRangesQuery>();
  std::vector<CellBlock> blocks;
  range_.guarded(member_, [&] { blocks = shownBlocksOf(query); });
  return blocks;
}

Reference<css::table::XCellRange> RangeCells::cellsOf(const CellBlock& block) const {
  if (besideBlock_ == block) return beside_;
  auto range = range_.cellRangeAs<css::sheet::XSheetCellRange>();
  Reference<css::table::XCellRange> cells;
  range_.guarded(member_, [&] {
    Reference<css::table::XCellRange> sheet(range->getSpreadsheet(), UNO_QUERY_THROW);
    try {
      cells = sheet->getCellRangeByPosition(block.left, block.top, block.right, block.bottom);
    } catch (const css::lang::IndexOutOfBoundsException&) {
      cells.clear();  // past the sheet's end
    }
  });
  besideBlock_ = block;
  beside_ = cells;
  return cells;
}

std::vector<FormatGroup> RangeCells::formatGroupsOf(
    const CellBlock& block, const Sequence<rtl::OUString>& properties) const {
  const Reference<css::table::XCellRange> cells = cellsOf(block);
  std::vector<FormatGroup> groups;
  if (cells.is())
    range_.guarded(member_, [&] { groups = groupsOfCells(cells, block, properties); });
  return groups;
}

std::vector<CellBlock> RangeCells::shownCellsOf(const CellBlock& block) const {
  const Reference<css::table::XCellRange> cells = cellsOf(block);
  std::vector<CellBlock> blocks;
  if (cells.is())
    range_.guarded(member_, [&] {
      blocks = shownBlocksOf(Reference<css::sheet::XCellRangesQuery>(cells, UNO_QUERY_THROW));
    });
  return blocks;
}

std::int64_t cellsWithin(const std::vector<CellBlock>& blocks, const CellBlock& cells) {
  std::int64_t count = 0;
  for (const CellBlock& b : blocks)
    if (auto shared = overlap(b, cells)) count += shared->cellCount();
  return count;
}

}  // namespace gw::adapters::office
