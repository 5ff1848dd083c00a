#include "excel2cad/capture_cell.h"

#include <optional>
#include <string_view>

#include "automation/a1_address.h"
#include "excel2cad/cell_borders.h"
#include "excel2cad/cell_text.h"
#include "excel2cad/font_survey.h"
#include "platform/automation.h"

namespace gw::excel2cad {

namespace {

bool placedLikeLeftOrCentre(std::int32_t alignment) {
  return alignment > 0 || alignment == xlDistributed || alignment == xlJustify;
}

// The texts the spreadsheet shows for its error values; automation hands an error value out
// as its text.
constexpr std::u16string_view kErrorTexts[] = {
    u"#NULL!",  u"#DIV/0!",   u"#VALUE!",       u"#REF!",     u"#NAME?",
    u"#NUM!",   u"#N/A",      u"#GETTING_DATA", u"#SPILL!",   u"#CALC!",
    u"#FIELD!", u"#BLOCKED!", u"#CONNECT!",     u"#UNKNOWN!", u"#BUSY!"};

bool isErrorText(std::u16string_view text) {
  for (std::u16string_view error : kErrorTexts)
    if (text == error) return true;
  return false;
}

// A cell's value, or nothing when the spreadsheet cannot say: the value only decides where a
// text stands, so it does not end a run. (Value, not Value2: every spreadsheet answers Value.)
std::optional<Variant> valueOf(const Variant& cell) {
  try {
    return cell.get("Value");
  } catch (const AutomationError&) {
    return std::nullopt;
  }
}

// A formula whose result the workbook does not hold (a file written by a program that does not
// calculate): the cell shows nothing, though it is not empty.
bool isUncomputedFormula(const Variant& cell) {
  try {
    if (!cell.get("HasFormula").toBool()) return false;
  } catch (const AutomationError&) {
    return false;  // a spreadsheet that cannot say holds every result it shows
  }
  std::optional<Variant> value = valueOf(cell);
  return value && value->isEmpty();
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

std::int32_t GeneralAlignmentOf(const Variant& value, std::u16string_view shown) {
  // An error value shows its text, whatever a spreadsheet hands out as its value.
  if (isErrorText(shown)) return xlCenter;
  if (value.type() == VarType::Bool) return xlCenter;
  if (value.isNumeric()) return xlRight;
  return xlLeft;
}

std::int32_t NormaliseVerticalAlignment(std::int32_t alignment) {
  return placedLikeLeftOrCentre(alignment) ? xlCenter : alignment;
}

TExcelCellItem CaptureCell(const Variant& excelApplication, std::int32_t row, std::int32_t column,
                           const TExcelRangeInfo& info, bool thicknessOption, bool colourOption) {
  TExcelCellItem item;
  Variant cell = sheetRange(excelApplication, automation::CellAddress(column, row));

  // A merged area that reaches out of the selection counts only with its part inside it, one
  // cell that shows the area's text: its size and place are the part's, and its skip count
  // passes over the part's columns only.
  item.MergeAddress = cell.get("MergeArea").get("Address").toUtf8();
  Variant textCell = cell;
  const std::optional<automation::TCellArea> area =
      automation::ParseAbsoluteAddress(item.MergeAddress);
  const std::optional<automation::TCellArea> part =
      area ? automation::CommonArea(
                 *area, {info.FirstColumn, info.FirstRow, info.LastColumn(), info.LastRow()})
           : std::nullopt;
  if (part) {
    // Written cell to cell ("$1:$2" becomes "$A$1:$XFD$2"), the form the span, the sizes and
    // the offsets below are read from.
    item.MergeAddress = automation::AbsoluteAddress(*part);
    // The area's text, alignment and font are those of its first cell, outside the selection
    // when the area starts above or to the left of it.
    if (area->Left < part->Left || area->Top < part->Top)
      textCell = sheetRange(excelApplication, automation::CellAddress(area->Left, area->Top));
  }
  item.ColumnSpan = automation::MergeColumnSpan(item.MergeAddress);
  item.Height = sheetRange(excelApplication, item.MergeAddress).get("Height").toDouble();
  item.Width = sheetRange(excelApplication, item.MergeAddress).get("Width").toDouble();

  const std::int32_t horizontal = textCell.get("HorizontalAlignment").toInt32();
  item.HorizontalAlignment = NormaliseHorizontalAlignment(horizontal);
  item.VerticalAlignment = NormaliseVerticalAlignment(textCell.get("VerticalAlignment").toInt32());

  item.FontSize = ReadFontSize(textCell);

  const std::u16string shown = textCell.get("Text").toString();
  if (std::optional<std::u16string> encoded = EncodeCellText(textCell))
    item.Text = std::move(*encoded);
  else
    item.Text = MTextLiteral(TrimCellText(shown));
  if (!item.Text.empty()) {
    item.WrapText = textCell.get("WrapText").toBool();
    // General places a value by its kind, as the spreadsheet shows it.
    if (horizontal == xlGeneral) {
      std::optional<Variant> value = valueOf(textCell);
      item.HorizontalAlignment = value ? GeneralAlignmentOf(*value, TrimCellText(shown)) : xlLeft;
    }
  } else {
    item.UncomputedFormula = isUncomputedFormula(textCell);
  }

  // The span reaches from the selection's first cell to the merge area's bottom-right cell, so
  // its size less the area's own is the area's offset inside the selection.
  std::string spanAddress = automation::JoinRangeAddress(
      item.MergeAddress, automation::TableAddress(info.FirstColumn, info.FirstRow, column, row));
  item.OffsetX = sheetRange(excelApplication, spanAddress).get("Width").toDouble() - item.Width;
  item.OffsetY = sheetRange(excelApplication, spanAddress).get("Height").toDouble() - item.Height;

  item.Borders = ReadCellBorders(cell, thicknessOption, colourOption);
  return item;
}

}  // namespace gw::excel2cad
