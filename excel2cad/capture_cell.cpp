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

TExcelCellItem CaptureCell(TTableReads& reads, TBorderGrid& borders, std::int32_t row,
                           std::int32_t column) {
  const TExcelRangeInfo& info = reads.info();
  TExcelCellItem item;
  const Variant cell = reads.range(automation::CellAddress(column, row));

  // A merged area that reaches out of the selection counts only with its part inside it, one
  // cell that shows the area's text: its size and place are the part's, and its skip count
  // passes over the part's columns only.
  if (std::optional<std::string> known = reads.knownMergeAddress(column, row))
    item.MergeAddress = std::move(*known);
  else
    item.MergeAddress = cell.get("MergeArea").get("Address").toUtf8();
  Variant textCell = cell;
  bool textCellInSelection = true;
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
    if (area->Left < part->Left || area->Top < part->Top) {
      textCell = reads.range(automation::CellAddress(area->Left, area->Top));
      textCellInSelection = false;
    }
  }
  item.ColumnSpan = automation::MergeColumnSpan(item.MergeAddress);

  // What the selection answers for all its cells stands for a cell inside it.
  auto shared = [&](const char* property) -> std::optional<Variant> {
    return textCellInSelection ? reads.shared(property, column, row) : std::nullopt;
  };
  auto read = [&](const char* property) -> Variant {
    if (std::optional<Variant> common = shared(property)) return *common;
    return textCell.get(property);
  };

  const std::int32_t horizontal = read("HorizontalAlignment").toInt32();
  item.HorizontalAlignment = NormaliseHorizontalAlignment(horizontal);
  item.VerticalAlignment = NormaliseVerticalAlignment(read("VerticalAlignment").toInt32());

  if (std::optional<Variant> size = shared("Font.Size"))
    item.FontSize = size->toInt32();
  else
    item.FontSize = ReadFontSize(textCell);

  const std::u16string shown = textCell.get("Text").toString();
  // The cell's value, read once when needed.
  std::optional<std::optional<Variant>> value;
  auto valueRead = [&]() -> const std::optional<Variant>& {
    if (!value) value = valueOf(textCell);
    return *value;
  };
  // A text value is the text of the cell's characters.
  auto textOfCharacters = [&]() -> std::optional<std::u16string> {
    const std::optional<Variant>& v = valueRead();
    if (v && v->type() == VarType::String) return v->toString();
    return std::nullopt;
  };
  const TRunFormats formats = textCellInSelection ? reads.runFormats(column, row) : TRunFormats{};
  if (std::optional<std::u16string> encoded = EncodeCellText(textCell, formats, textOfCharacters))
    item.Text = std::move(*encoded);
  else
    item.Text = MTextLiteral(TrimCellText(shown));
  if (!item.Text.empty()) {
    item.WrapText = read("WrapText").toBool();
    // General places a value by its kind, as the spreadsheet shows it.
    if (horizontal == xlGeneral) {
      const std::optional<Variant>& v = valueRead();
      item.HorizontalAlignment = v ? GeneralAlignmentOf(*v, TrimCellText(shown)) : xlLeft;
    }
  } else {
    const std::optional<Variant> formulas = shared("HasFormula");
    const bool noFormula = formulas && formulas->type() == VarType::Bool && !formulas->toBool();
    item.UncomputedFormula = !noFormula && isUncomputedFormula(textCell);
  }

  if (part) {
    // Column widths and row heights of the spans the area covers, each span read once a run.
    item.Width = reads.columnsWidth(part->Left, part->Right);
    item.Height = reads.rowsHeight(part->Top, part->Bottom);
    // The span reaches from the selection's first cell to the merge area's bottom-right cell,
    // so its size less the area's own is the area's offset inside the selection.
    item.OffsetX = reads.columnsWidth(info.FirstColumn, part->Right) - item.Width;
    item.OffsetY = reads.rowsHeight(info.FirstRow, part->Bottom) - item.Height;
  } else {
    // An address the spreadsheet wrote in a form of its own: its sizes as it reads them.
    item.Height = reads.range(item.MergeAddress).get("Height").toDouble();
    item.Width = reads.range(item.MergeAddress).get("Width").toDouble();
    const std::string spanAddress = automation::JoinRangeAddress(
        item.MergeAddress, automation::TableAddress(info.FirstColumn, info.FirstRow, column, row));
    item.OffsetX = reads.range(spanAddress).get("Width").toDouble() - item.Width;
    item.OffsetY = reads.range(spanAddress).get("Height").toDouble() - item.Height;
  }

  item.Borders = borders.bordersOf(column, row, cell);
  return item;
}

TExcelCellItem CaptureCell(const Variant& excelApplication, std::int32_t row, std::int32_t column,
                           const TExcelRangeInfo& info, bool thicknessOption, bool colourOption) {
  TTableReads reads(excelApplication, info, false);
  TBorderGrid borders(reads, thicknessOption, colourOption);
  return CaptureCell(reads, borders, row, column);
}

}  // namespace gw::excel2cad
