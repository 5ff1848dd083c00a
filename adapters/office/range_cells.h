// A LibreOffice range's cells read in a few calls over the bridge, however many cells it holds:
// grouped by format, by kind of content, and the merged areas they lie in. Each call crosses
// into the office, so what is asked of the range as a whole is answered from these and worked
// out here, rather than asked of each cell.
#pragma once

#include <com/sun/star/uno/Any.hxx>
#include <com/sun/star/uno/Sequence.hxx>
#include <rtl/ustring.hxx>
#include <string_view>
#include <vector>

#include "adapters/office/range_lines.h"

namespace gw::uno {
class UnoObject;
}

namespace gw::adapters::office {

// The block of cells a range covers (its first area's).
CellBlock blockOf(gw::uno::UnoObject& range, std::string_view member);

// Cells of a range that share every cell format (LibreOffice's unique cell formats), with the
// values of the properties asked for, in the order asked.
struct FormatGroup {
  std::vector<CellBlock> blocks;
  css::uno::Sequence<css::uno::Any> values;
};

// The range's cells by format, every cell of the range in one group; a cell property read of
// a group answers for each of its cells. Costs about four calls a group.
std::vector<FormatGroup> formatGroups(gw::uno::UnoObject& range, std::string_view member,
                                      const css::uno::Sequence<rtl::OUString>& properties);

// The range's cells with content of the kinds `flags` names (css::sheet::CellFlags).
std::vector<CellBlock> contentCells(gw::uno::UnoObject& range, std::string_view member,
                                    sal_Int16 flags);

// The merged areas sharing a cell with the range, whole (they may reach beyond it), in no
// particular order.
std::vector<CellBlock> mergedAreas(gw::uno::UnoObject& range, std::string_view member);

// The cells of the range with a format of their own: a cell style other than the default one,
// or a format property set on the cell itself.
std::vector<CellBlock> formattedCells(gw::uno::UnoObject& range, std::string_view member);

// How many cells of `cells` the blocks hold (blocks do not overlap one another).
std::int64_t cellsWithin(const std::vector<CellBlock>& blocks, const CellBlock& cells);

}  // namespace gw::adapters::office
