// Members whose values LibreOffice's object model reports differently from the desktop
// applications, answered from the office's own cell and text properties instead. A range's
// format members answer for all its cells at once, as the spreadsheet's do: the common value of
// what its cells answer one by one, Null (Empty) when they differ, worked out from the cells
// grouped by format in a few calls over the bridge (range_cells.h) rather than a call per cell:
// Borders(i) of its edges, diagonals and inside lines (computed_border.h), HorizontalAlignment,
// VerticalAlignment, WrapText, HasFormula, MergeCells, and the Font of its characters and of a
// span of its first cell's characters with their Count and Text (computed_font.h). Width and
// Height count shown columns and rows. UsedCells and MergedAreas list what the cells hold, as
// the stand-in spreadsheet's members of those names do. The word processor's Selection.Text ends
// paragraphs in "\r". A range's RowHeight, ColumnWidth and AutoFit go to its rows' and columns'
// own properties (line_sizes.h), and a workbook's SaveAs under a .xlsx name writes the Open XML
// format, not the office's older binary one.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "platform/dispatch.h"

namespace gw::uno {
class UnoObject;
}

namespace gw::adapters::office {

// The computed answer to a get, put or call of `member` on `self`, or nullopt when the office's
// own answer stands (a gw::uno::MemberAdapter).
std::optional<Variant> computeMember(gw::uno::UnoObject& self, InvokeKind kind,
                                     std::string_view member, std::span<Arg> args,
                                     const Variant* value);

}  // namespace gw::adapters::office
