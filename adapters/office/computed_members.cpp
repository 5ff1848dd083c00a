#include "adapters/office/computed_members.h"

#include <algorithm>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/sheet/CellFlags.hpp>
#include <com/sun/star/sheet/XCellRangeAddressable.hpp>
#include <com/sun/star/sheet/XCellRangesQuery.hpp>
#include <com/sun/star/sheet/XSheetCellCursor.hpp>
#include <com/sun/star/sheet/XSheetCellRange.hpp>
#include <com/sun/star/sheet/XSheetCellRanges.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/table/CellRangeAddress.hpp>
#include <filesystem>
#include <initializer_list>
#include <osl/file.hxx>
#include <utility>
#include <vector>

#include "adapters/office/cell_formats.h"
#include "adapters/office/computed_border.h"
#include "adapters/office/computed_font.h"
#include "adapters/office/line_sizes.h"
#include "adapters/office/range_cells.h"
#include "platform/automation_error.h"
#include "platform/automation_object.h"
#include "platform/excel_constants.h"
#include "platform/uno/uno_object.h"

namespace gw::adapters::office {

namespace css = com::sun::star;
using css::uno::Any;
using css::uno::Reference;
using css::uno::UNO_QUERY_THROW;
using gw::uno::ouStringOf;
using gw::uno::UnoObject;

namespace {

constexpr std::string_view kRange = "ooo.vba.excel.XRange";
constexpr std::string_view kWordSelection = "ooo.vba.word.XSelection";
constexpr std::string_view kWorkbook = "ooo.vba.excel.XWorkbook";

bool named(std::string_view member, std::string_view name) {
  return sameMemberName(member, name);
}

// The argument for parameter `index` called `name`, as every member of the automation runtime
// reads it: an omitted one, named or not, is absent.
const Variant* argument(std::span<Arg> args, std::size_t index, std::string_view name) {
  return CallArgs(args, name).find(index, name);
}

// A whole number an office property holds: an enumeration's value or a number.
std::int32_t wholeNumberOf(const Any& any) {
  if (any.getValueTypeClass() == css::uno::TypeClass_ENUM)
    return *static_cast<const sal_Int32*>(any.getValue());
  sal_Int32 number = 0;
  any >>= number;
  return number;
}

// A cell format property of a range as the spreadsheet reports it from the values of the office
// properties `names`: what its cells report, one group of cells of one format at a time, Null
// when they differ.
using ReportFormat = Variant (*)(const css::uno::Sequence<Any>& values);
Variant commonCellFormat(UnoObject& range, std::string_view member,
                         std::initializer_list<const char*> names, ReportFormat report) {
  css::uno::Sequence<rtl::OUString> properties(static_cast<sal_Int32>(names.size()));
  std::transform(names.begin(), names.end(), properties.getArray(),
                 [](const char* name) { return rtl::OUString::createFromAscii(name); });
  CommonAnswer answer;
  RangeCells(range, member).visitFormatGroups(properties, false, [&](const FormatGroup& group) {
    answer.add(report(group.values));
    return !answer.mixed();
  });
  return answer.result();
}

// True when every cell of the range is merged, False when none is, Null when some are.
Variant mergeCells(UnoObject& range, std::string_view member) {
  const RangeCells cells(range, member);
  const std::int64_t merged = cellsWithin(cells.mergedAreas(), cells.whole());
  if (merged == 0) return Variant(false);
  return merged == cells.whole().cellCount() ? Variant(true) : Variant();
}

// True when every cell of the range holds a formula, False when none does, Null when some do.
Variant hasFormula(UnoObject& range, std::string_view member) {
  const RangeCells cells(range, member);
  const std::int64_t formulas = cellsWithin(
      cells.contentCells(static_cast<sal_Int16>(css::sheet::CellFlags::FORMULA)), cells.whole());
  if (formulas == 0) return Variant(false);
  return formulas == cells.whole().cellCount() ? Variant(true) : Variant();
}

// MergedAreas: top, left, bottom and right (from 1) of each merged area sharing a cell with the
// range, in turn.
Variant mergedAreaList(UnoObject& range, std::string_view member) {
  std::vector<double> numbers;
  for (const CellBlock& a : RangeCells(range, member).mergedAreas())
    numbers.insert(numbers.end(), {a.top + 1.0, a.left + 1.0, a.bottom + 1.0, a.right + 1.0});
  return Variant(SafeArray::ofDoubles(std::move(numbers), 1));
}

// UsedCells: row and column (from 1) of each cell of the range that holds a value, a formula
// or a format of its own, in turn, row by row. A listing that would run past kMostUsedCells
// cells (a format given to whole columns, read over a range spanning the sheet) is refused
// rather than made.
constexpr std::int64_t kMostUsedCells = std::int64_t{1} << 22;
Variant usedCellList(UnoObject& range, std::string_view member) {
  const RangeCells cells(range, member);
  const CellBlock& whole = cells.whole();
  std::vector<CellBlock> used = cells.contentCells(
      static_cast<sal_Int16>(css::sheet::CellFlags::VALUE | css::sheet::CellFlags::DATETIME |
                             css::sheet::CellFlags::STRING | css::sheet::CellFlags::FORMULA));
  for (const CellBlock& b : cells.formattedCells()) used.push_back(b);
  std::int64_t total = 0;
  for (const CellBlock& b : used) total += b.cellCount();
  if (total > kMostUsedCells)
    throw AutomationError("Unable to get the UsedCells property of the Range class: more than " +
                          std::to_string(kMostUsedCells) +
                          " of its cells hold something; read a smaller range");
  std::vector<std::pair<std::int32_t, std::int32_t>> listed;
  listed.reserve(static_cast<std::size_t>(total));
  for (const CellBlock& b : used)
    for (std::int32_t row = b.top; row <= b.bottom; ++row)
      for (std::int32_t column = b.left; column <= b.right; ++column)
        if (whole.contains(row, column)) listed.emplace_back(row, column);
  std::sort(listed.begin(), listed.end());
  listed.erase(std::unique(listed.begin(), listed.end()), listed.end());
  std::vector<double> numbers;
  numbers.reserve(listed.size() * 2);
  for (const auto& [row, column] : listed) numbers.insert(numbers.end(), {row + 1.0, column + 1.0});
  return Variant(SafeArray::ofDoubles(std::move(numbers), 1));
}

// Marks the rows (columns) from `first` to `last` that `shown` blocks of cells lie on.
void markShownLines(const css::uno::Sequence<css::table::CellRangeAddress>& shown, bool rows,
                    sal_Int32 first, std::vector<bool>& isShown) {
  const auto last = first + static_cast<sal_Int32>(isShown.size()) - 1;
  for (const css::table::CellRangeAddress& a : shown) {
    const sal_Int32 from = std::max(rows ? a.StartRow : a.StartColumn, first);
    const sal_Int32 to = std::min(rows ? a.EndRow : a.EndColumn, last);
    for (sal_Int32 i = from; i <= to; ++i) isShown[static_cast<std::size_t>(i - first)] = true;
  }
}

// Height or Width of a range as the spreadsheet reports it: hidden rows and columns count
// nothing, where the office's object model counts them at their size. A row (column) with a
// shown cell of the range is shown; which of the others are hidden is asked of them over every
// column (row) of the sheet, as a width depends on the columns only: asked of the range's own
// cells, a range lying on a hidden row would show none of its columns. Only where some are
// hidden are their own sizes, as the object model gives them, taken off its answer for the whole
// range, so that every size of a run comes from the same numbers.
std::optional<Variant> shownSize(UnoObject& self, std::string_view member, bool height) {
  const css::table::CellRangeAddress whole = self.cellRangeAddress();
  const sal_Int32 first = height ? whole.StartRow : whole.StartColumn;
  const sal_Int32 last = height ? whole.EndRow : whole.EndColumn;
  std::vector<bool> isShown(static_cast<std::size_t>(last - first + 1), false);
  auto ownCells = self.cellRangeAs<css::sheet::XCellRangesQuery>();
  self.guarded(member, [&] {
    markShownLines(ownCells->queryVisibleCells()->getRangeAddresses(), height, first, isShown);
  });
  if (std::find(isShown.begin(), isShown.end(), false) != isShown.end()) {
    auto range = self.cellRangeAs<css::sheet::XSheetCellRange>();
    self.guarded(member, [&] {
      Reference<css::sheet::XSheetCellCursor> lines =
          range->getSpreadsheet()->createCursorByRange(range);
      if (height)
        lines->expandToEntireRows();
      else
        lines->expandToEntireColumns();
      markShownLines(Reference<css::sheet::XCellRangesQuery>(lines, UNO_QUERY_THROW)
                         ->queryVisibleCells()
                         ->getRangeAddresses(),
                     height, first, isShown);
    });
  }
  std::vector<sal_Int32> hidden;  // 1-based, within the range
  for (std::size_t i = 0; i < isShown.size(); ++i)
    if (!isShown[i]) hidden.push_back(static_cast<sal_Int32>(i) + 1);
  if (hidden.empty()) return std::nullopt;  // nothing hidden: the office's own answer

  double size = self.toVariant(self.invokeDirect(InvokeKind::Get, member, {}, nullptr)).toDouble();
  for (sal_Int32 index : hidden) {
    Arg at(Variant(static_cast<std::int32_t>(index)));
    const Variant line = self.toVariant(
        self.invokeDirect(InvokeKind::Get, height ? "Rows" : "Columns", {&at, 1}, nullptr));
    auto* lineObject = dynamic_cast<UnoObject*>(line.toObject().get());
    if (!lineObject)
      throw AutomationError("LibreOffice answered no range for " + std::string(member));
    size -= lineObject->toVariant(lineObject->invokeDirect(InvokeKind::Get, member, {}, nullptr))
                .toDouble();
  }
  return Variant(std::max(size, 0.0));
}

std::optional<Variant> rangeMember(UnoObject& self, InvokeKind kind, std::string_view member,
                                   std::span<Arg> args, const Variant* value) {
  if (kind == InvokeKind::Put) {
    if (args.empty() && named(member, "RowHeight")) {
      setRowHeight(self, member, *value);
      return Variant();
    }
    if (args.empty() && named(member, "ColumnWidth")) {
      setColumnWidth(self, member, *value);
      return Variant();
    }
    return std::nullopt;
  }
  if (named(member, "Borders")) {
    const Variant* index = argument(args, 0, "Index");
    if (!index) return std::nullopt;  // the collection itself
    ObjectRef border = computedBorder(self.shared_from_this(), index->toInt32());
    if (!border) return std::nullopt;
    return Variant(std::move(border));
  }
  if (named(member, "Characters")) {
    Span span;
    if (const Variant* start = argument(args, 0, "Start")) span.start = start->toInt32();
    if (const Variant* length = argument(args, 1, "Length")) span.length = length->toInt32();
    return Variant(computedCharacters(self.shared_from_this(), span));
  }
  if (args.empty() && named(member, "AutoFit")) {
    autoFit(self, member);
    return Variant();
  }
  if (!args.empty()) return std::nullopt;
  if (named(member, "ColumnWidth")) return columnWidth(self, member);
  if (named(member, "Font")) return Variant(computedFont(self.shared_from_this()));
  if (named(member, "Height") || named(member, "Width"))
    return shownSize(self, member, named(member, "Height"));
  if (named(member, "HorizontalAlignment"))
    return commonCellFormat(
        self, member, {"HoriJustify", "HoriJustifyMethod"}, [](const css::uno::Sequence<Any>& v) {
          return Variant(reportHorizontalAlignment(wholeNumberOf(v[0]), wholeNumberOf(v[1])));
        });
  if (named(member, "VerticalAlignment"))
    return commonCellFormat(
        self, member, {"VertJustify", "VertJustifyMethod"}, [](const css::uno::Sequence<Any>& v) {
          return Variant(reportVerticalAlignment(wholeNumberOf(v[0]), wholeNumberOf(v[1])));
        });
  if (named(member, "WrapText"))
    return commonCellFormat(self, member, {"IsTextWrapped"}, [](const css::uno::Sequence<Any>& v) {
      bool wrapped = false;
      v[0] >>= wrapped;
      return Variant(wrapped);
    });
  if (named(member, "HasFormula")) return hasFormula(self, member);
  if (named(member, "MergeCells")) return mergeCells(self, member);
  if (named(member, "MergedAreas")) return mergedAreaList(self, member);
  if (named(member, "UsedCells")) return usedCellList(self, member);
  return std::nullopt;
}

// Workbook.SaveAs(Filename, FileFormat) of a name ending in .xlsx, with the format left out or
// the Open XML one: the desktop spreadsheet writes an Open XML workbook then, whereas the
// office's object model writes its older binary format whatever the name and the format.
std::optional<Variant> saveAsOpenXml(UnoObject& self, InvokeKind kind, std::string_view member,
                                     std::span<Arg> args) {
  if (kind == InvokeKind::Put || !named(member, "SaveAs")) return std::nullopt;
  const Variant* filename = argument(args, 0, "Filename");
  const Variant* format = argument(args, 1, "FileFormat");
  if (!filename || (format && format->toInt32() != xlOpenXMLWorkbook)) return std::nullopt;
  std::filesystem::path path(filename->toUtf8());
  std::string extension = path.extension().string();
  if (lowerAscii(extension) != ".xlsx" || !self.binding().document.hasValue()) return std::nullopt;
  for (const Arg& a : args) {
    const bool known = a.name.empty() ? &a - args.data() < 2
                                      : named(a.name, "Filename") || named(a.name, "FileFormat");
    if (!known && !(a.ref ? *a.ref : a.value).isOmitted()) return std::nullopt;
  }
  std::error_code error;
  path = std::filesystem::absolute(path, error);
  if (error) throw AutomationError("Workbook.SaveAs: cannot name " + filename->toUtf8());
  self.guarded(member, [&] {
    rtl::OUString url;
    if (osl::FileBase::getFileURLFromSystemPath(ouStringOf(path.string()), url) !=
        osl::FileBase::E_None)
      throw AutomationError("Workbook.SaveAs: cannot name " + path.string());
    css::uno::Reference<css::frame::XStorable> document(self.binding().document, UNO_QUERY_THROW);
    css::uno::Sequence<css::beans::PropertyValue> properties(1);
    properties.getArray()[0].Name = "FilterName";
    properties.getArray()[0].Value <<= rtl::OUString("Calc MS Excel 2007 XML");
    document->storeAsURL(url, properties);
  });
  return Variant();
}

}  // namespace

std::optional<Variant> computeMember(UnoObject& self, InvokeKind kind, std::string_view member,
                                     std::span<Arg> args, const Variant* value) {
  const std::string& type = self.typeName();
  if (type == kRange) return rangeMember(self, kind, member, args, value);
  if (type == kWorkbook) return saveAsOpenXml(self, kind, member, args);
  if (type == kWordSelection && kind != InvokeKind::Put && args.empty() && named(member, "Text")) {
    std::u16string text = self.toVariant(self.invokeDirect(kind, member, args, nullptr)).toString();
    // Paragraphs end in "\r", as the word processor reports them.
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') continue;
      out += text[i] == u'\n' ? u'\r' : text[i];
    }
    return Variant(std::move(out));
  }
  return std::nullopt;
}

}  // namespace gw::adapters::office
