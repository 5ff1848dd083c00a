#include "excel2cad/capture_cell.h"

#include "excel2cad/a1_address.h"
#include "excel2cad/cell_borders.h"
#include "excel2cad/cell_text.h"
#include "excel2cad/font_survey.h"
#include "platform/automation.h"

namespace gw::excel2cad {

namespace {

bool placedLikeLeftOrCentre(std::int32_t alignment) {
  return alignment > 0 || alignment == xlDistributed || alignment == xlJustify;
}

// A range of the active sheet by address; fetched anew for every read, as each read is its own
// late-bound expression.
Variant sheetRange(const Variant& excelApplication, const std::string& address) {
  return excelApplication.get("ActiveSheet").get("Range", {Arg(Variant(address))});
}

}  // namespace

std::int32_t NormaliseHorizontalAlignment(std::int32_t alignment) {
  return placedLikeLeftOrCentre(alignment) ? xlLeft : alignment;
}

std::int32_t NormaliseVerticalAlignment(std::int32_t alignment) {
  return placedLikeLeftOrCentre(alignment) ? xlCenter : alignment;
}

TExcelCellItem CaptureCell(const Variant& excelApplication, std::int32_t row, std::int32_t column,
                           const TExcelRangeInfo& info, bool thicknessOption, bool colourOption) {
  TExcelCellItem item;
  Variant cell = sheetRange(excelApplication, CellAddress(column, row));

  item.MergeAddress = cell.get("MergeArea").get("Address").toUtf8();
  item.ColumnSpan = MergeColumnSpan(item.MergeAddress);
  item.Height = sheetRange(excelApplication, item.MergeAddress).get("Height").toDouble();
  item.Width = sheetRange(excelApplication, item.MergeAddress).get("Width").toDouble();

  item.HorizontalAlignment =
      NormaliseHorizontalAlignment(cell.get("HorizontalAlignment").toInt32());
  item.VerticalAlignment = NormaliseVerticalAlignment(cell.get("VerticalAlignment").toInt32());

  item.FontSize = ReadFontSize(cell);

  std::u16string text = cell.get("Text").toString();
  if (std::optional<std::u16string> encoded = EncodeCellText(cell)) text = std::move(*encoded);
  item.Text = TrimCellText(text);

  // The span reaches from the selection's first cell to the merge area's bottom-right cell, so
  // its size less the area's own is the area's offset inside the selection.
  std::string spanAddress = JoinRangeAddress(
      item.MergeAddress, TableAddress(info.FirstColumn, info.FirstRow, column, row));
  item.OffsetX = sheetRange(excelApplication, spanAddress).get("Width").toDouble() - item.Width;
  item.OffsetY = sheetRange(excelApplication, spanAddress).get("Height").toDouble() - item.Height;

  item.Borders = ReadCellBorders(cell, thicknessOption, colourOption);
  return item;
}

}  // namespace gw::excel2cad
