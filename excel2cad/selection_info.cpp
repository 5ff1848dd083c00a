/*
 * Fills a TExcelRangeInfo from the spreadsheet's current selection, reading its counts, top-left
 * position and size in points.
 */
#include "excel2cad/selection_info.h"

#include "platform/automation.h"

namespace gw::excel2cad {

namespace {

Variant selectionOf(const Variant& excelApplication) {
  return excelApplication.get("Application").get("Selection");
}

}  // namespace

TExcelRangeInfo ReadSelectionInfo(const Variant& excelApplication) {
  TExcelRangeInfo info;
  info.ColumnCount = selectionOf(excelApplication).get("Columns").get("Count").toInt32();
  info.RowCount = selectionOf(excelApplication).get("Rows").get("Count").toInt32();
  // The first column and row come from the Rows collection, whose Column and Row give the
  // selection's top-left cell.
  info.FirstColumn = selectionOf(excelApplication).get("Rows").get("Column").toInt32();
  info.FirstRow = selectionOf(excelApplication).get("Rows").get("Row").toInt32();
  info.Width = selectionOf(excelApplication).get("Width").toDouble();
  info.Height = selectionOf(excelApplication).get("Height").toDouble();
  return info;
}

}  // namespace gw::excel2cad
