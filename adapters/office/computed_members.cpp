#include "adapters/office/computed_members.h"

#include <algorithm>
#include <cmath>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/sheet/XCellRangeAddressable.hpp>
#include <com/sun/star/sheet/XCellRangesQuery.hpp>
#include <com/sun/star/sheet/XSheetCellRanges.hpp>
#include <com/sun/star/table/BorderLine2.hpp>
#include <com/sun/star/table/CellHoriJustify.hpp>
#include <com/sun/star/table/CellRangeAddress.hpp>
#include <com/sun/star/table/XColumnRowRange.hpp>
#include <com/sun/star/table/XTableRows.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextCursor.hpp>
#include <filesystem>
#include <limits>
#include <osl/file.hxx>

#include "adapters/office/cell_formats.h"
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

Reference<css::beans::XPropertySet> propertiesOf(UnoObject& range) {
  Reference<css::beans::XPropertySet> properties;
  Reference<css::table::XCellRange> cells = range.cellRange();
  range.guarded("Borders", [&] { properties.set(cells, UNO_QUERY_THROW); });
  return properties;
}

// The cell property that holds border line `index` of Borders(index).
const char* borderProperty(std::int32_t index) {
  switch (index) {
    case 5:
      return "DiagonalTLBR2";
    case 6:
      return "DiagonalBLTR2";
    case 7:
      return "LeftBorder2";
    case 8:
      return "TopBorder2";
    case 9:
      return "BottomBorder2";
    case 10:
      return "RightBorder2";
    default:
      return nullptr;
  }
}

// Borders(index) of a range: line style, weight, colour index and colour computed from the cell's
// own border line; everything else (and writes) goes to the office's border object.
class ComputedBorder : public Dispatch {
 public:
  ComputedBorder(std::shared_ptr<UnoObject> range, std::int32_t index, const char* property)
      : range_(std::move(range)), index_(index), property_(property) {}

  Variant invoke(InvokeKind kind, std::string_view member, std::span<Arg> args,
                 const Variant* value) override {
    if (kind != InvokeKind::Put && args.empty()) {
      if (named(member, "LineStyle")) return Variant(reported().lineStyle);
      if (named(member, "Weight")) return Variant(reported().weight);
      if (named(member, "ColorIndex")) return Variant(reported().colorIndex);
      if (named(member, "Color")) return Variant(static_cast<double>(reported().color));
    }
    return officeBorder()->invoke(kind, member, args, value);
  }
  std::string_view className() const override { return "Border"; }

 private:
  ReportedBorder reported() {
    Reference<css::beans::XPropertySet> properties = propertiesOf(*range_);
    css::table::BorderLine2 line;
    range_->guarded("Borders", [&] {
      properties->getPropertyValue(rtl::OUString::createFromAscii(property_)) >>= line;
    });
    return reportBorder({static_cast<std::uint32_t>(line.Color), line.LineStyle,
                         static_cast<std::uint32_t>(line.LineWidth)});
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
  const char* property_;
  ObjectRef office_;
};

std::int32_t cellProperty(UnoObject& range, std::string_view member, const char* name) {
  Reference<css::beans::XPropertySet> properties = propertiesOf(range);
  std::int32_t value = 0;
  range.guarded(member, [&] {
    const Any any = properties->getPropertyValue(rtl::OUString::createFromAscii(name));
    if (any.getValueTypeClass() == css::uno::TypeClass_ENUM)
      value = *static_cast<const sal_Int32*>(any.getValue());
    else if (sal_Int32 number = 0; any >>= number)
      value = number;
  });
  return value;
}

// Characters(Start, Length) of a range's cell: 1-based, a negative length to the end.
struct Span {
  std::int32_t start = 1;
  std::int32_t length = -1;
};

std::u16string u16Of(const rtl::OUString& text) {
  return std::u16string(reinterpret_cast<const char16_t*>(text.getStr()),
                        static_cast<std::size_t>(text.getLength()));
}

// The part of `text` a span covers, as Characters(Start, Length) counts it.
std::u16string_view spanOf(std::u16string_view text, const Span& span) {
  const std::size_t from = static_cast<std::size_t>(std::max<std::int32_t>(span.start, 1) - 1);
  if (from >= text.size()) return {};
  if (span.length < 0) return text.substr(from);
  return text.substr(from, static_cast<std::size_t>(span.length));
}

// A character property of the characters of a span, read through the cell's text cursor.
Any characterProperty(UnoObject& range, const Span& span, std::string_view member,
                      const char* name) {
  UnoObject::CellText& cell = range.cellText();
  Any value;
  range.guarded(member, [&] {
    const auto step = [](std::int32_t n) {
      return static_cast<sal_Int16>(
          std::min<std::int32_t>(n, std::numeric_limits<sal_Int16>::max()));
    };
    const bool placed = span.length >= 0 && cell.spanStart > 0;
    if (placed && span.start == cell.spanStart && span.length == cell.spanLength) {
      // the cursor spans these characters already
    } else if (placed && span.start == cell.spanStart + cell.spanLength) {
      cell.spanStart = 0;  // unknown until the moves have been made
      cell.cursor->collapseToEnd();
      cell.cursor->goRight(step(span.length), true);
    } else {
      cell.spanStart = 0;
      cell.cursor->gotoStart(false);
      if (span.start > 1) cell.cursor->goRight(step(span.start - 1), false);
      if (span.length < 0)
        cell.cursor->gotoEnd(true);
      else
        cell.cursor->goRight(step(span.length), true);
    }
    if (span.length >= 0) {
      cell.spanStart = span.start;
      cell.spanLength = span.length;
    }
    value = cell.cursorProperties->getPropertyValue(rtl::OUString::createFromAscii(name));
  });
  return value;
}

// The office's own Characters(Start, Length) of a range, for what is not computed here.
ObjectRef officeCharacters(const std::shared_ptr<UnoObject>& range, const Span& span) {
  std::vector<Arg> args;
  if (span.start != 1 || span.length >= 0) {
    args.emplace_back(span.start);
    if (span.length >= 0) args.emplace_back(span.length);
  }
  return range->toVariant(range->invokeDirect(InvokeKind::Get, "Characters", args, nullptr))
      .toObject();
}

// The Font of a range's characters: Superscript, Subscript and Underline from the characters'
// own escapement and underline; the rest (and every write) through the office's font object.
class ComputedFont : public Dispatch {
 public:
  ComputedFont(std::shared_ptr<UnoObject> range, Span span)
      : range_(std::move(range)), span_(span) {}

  Variant invoke(InvokeKind kind, std::string_view member, std::span<Arg> args,
                 const Variant* value) override {
    if (kind != InvokeKind::Put && args.empty()) {
      if (named(member, "Superscript") || named(member, "Subscript")) {
        sal_Int16 escapement = 0;
        characterProperty(*range_, span_, member, "CharEscapement") >>= escapement;
        return Variant(named(member, "Superscript") ? reportSuperscript(escapement)
                                                    : reportSubscript(escapement));
      }
      if (named(member, "Underline")) {
        sal_Int16 underline = 0;
        characterProperty(*range_, span_, member, "CharUnderline") >>= underline;
        return Variant(reportUnderline(underline));
      }
    }
    if (!office_) office_ = Variant(officeCharacters(range_, span_)).get("Font").toObject();
    return office_->invoke(kind, member, args, value);
  }
  std::string_view className() const override { return "Font"; }

 private:
  std::shared_ptr<UnoObject> range_;
  Span span_;
  ObjectRef office_;
};

// Characters(Start, Length) of a range: Count and Text from the cell's text, a Font that
// computes its scripts; the rest through the office's own Characters object.
class ComputedCharacters : public Dispatch {
 public:
  ComputedCharacters(std::shared_ptr<UnoObject> range, Span span)
      : range_(std::move(range)), span_(span) {}

  Variant invoke(InvokeKind kind, std::string_view member, std::span<Arg> args,
                 const Variant* value) override {
    if (kind != InvokeKind::Put && args.empty()) {
      if (named(member, "Font"))
        return Variant(ObjectRef(std::make_shared<ComputedFont>(range_, span_)));
      if (named(member, "Count") || named(member, "Text")) {
        std::u16string text;
        UnoObject::CellText& cell = range_->cellText();
        range_->guarded(member, [&] { text = u16Of(cell.text->getString()); });
        const std::u16string_view part = spanOf(text, span_);
        if (named(member, "Count")) return Variant(static_cast<std::int32_t>(part.size()));
        return Variant(std::u16string(part));
      }
    }
    if (!office_) office_ = officeCharacters(range_, span_);
    return office_->invoke(kind, member, args, value);
  }
  std::string_view className() const override { return "Characters"; }

 private:
  std::shared_ptr<UnoObject> range_;
  Span span_;
  ObjectRef office_;
};

// RowHeight = points of a range's rows, set on the rows' own height (LibreOffice's object model
// brings the office down on this write now and then, with a document shown in a window).
void setRowHeight(UnoObject& range, std::string_view member, const Variant& value) {
  const double points = value.toDouble();
  if (!(points >= 0.0 && points <= 409.5))
    throw AutomationError("Unable to set the RowHeight property of the Range class: " +
                          value.toUtf8() + " is not 0 to 409.5 points");
  Reference<css::table::XCellRange> cells = range.cellRange();
  range.guarded(member, [&] {
    Reference<css::table::XColumnRowRange> rowsOf(cells, UNO_QUERY_THROW);
    Reference<css::beans::XPropertySet> rows(rowsOf->getRows(), UNO_QUERY_THROW);
    rows->setPropertyValue("Height",
                           Any(static_cast<sal_Int32>(std::lround(points * 2540.0 / 72.0))));
  });
}

// Height or Width of a range as the spreadsheet reports it: hidden rows and columns count
// nothing, where the office's object model counts them at their size. The range's shown parts
// are asked for first (one call); only where some rows (columns) are hidden are their own sizes,
// as the object model gives them, taken off its answer for the whole range, so that every size
// of a run comes from the same numbers.
std::optional<Variant> shownSize(UnoObject& self, std::string_view member, bool height) {
  Reference<css::table::XCellRange> cells = self.cellRange();
  std::vector<sal_Int32> hidden;  // 1-based, within the range
  self.guarded(member, [&] {
    Reference<css::sheet::XCellRangesQuery> query(cells, UNO_QUERY_THROW);
    const css::uno::Sequence<css::table::CellRangeAddress> shown =
        query->queryVisibleCells()->getRangeAddresses();
    const css::table::CellRangeAddress whole =
        Reference<css::sheet::XCellRangeAddressable>(cells, UNO_QUERY_THROW)->getRangeAddress();
    const sal_Int32 first = height ? whole.StartRow : whole.StartColumn;
    const sal_Int32 last = height ? whole.EndRow : whole.EndColumn;
    std::vector<bool> isShown(static_cast<std::size_t>(last - first + 1), false);
    for (const css::table::CellRangeAddress& a : shown) {
      const sal_Int32 from = height ? a.StartRow : a.StartColumn;
      const sal_Int32 to = height ? a.EndRow : a.EndColumn;
      for (sal_Int32 i = from; i <= to; ++i) isShown[static_cast<std::size_t>(i - first)] = true;
    }
    for (std::size_t i = 0; i < isShown.size(); ++i)
      if (!isShown[i]) hidden.push_back(static_cast<sal_Int32>(i) + 1);
  });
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
    return std::nullopt;
  }
  if (named(member, "Borders")) {
    const Variant* index = argument(args, 0, "Index");
    if (!index) return std::nullopt;  // the collection itself
    const std::int32_t i = index->toInt32();
    const char* property = borderProperty(i);
    if (!property) return std::nullopt;
    auto range = self.shared_from_this();
    return Variant(ObjectRef(std::make_shared<ComputedBorder>(range, i, property)));
  }
  if (args.empty() && (named(member, "Height") || named(member, "Width")))
    return shownSize(self, member, named(member, "Height"));
  if (args.empty() && named(member, "HorizontalAlignment"))
    return Variant(reportHorizontalAlignment(cellProperty(self, member, "HoriJustify"),
                                             cellProperty(self, member, "HoriJustifyMethod")));
  if (args.empty() && named(member, "VerticalAlignment"))
    return Variant(reportVerticalAlignment(cellProperty(self, member, "VertJustify"),
                                           cellProperty(self, member, "VertJustifyMethod")));
  if (named(member, "Characters")) {
    Span span;
    if (const Variant* start = argument(args, 0, "Start")) span.start = start->toInt32();
    if (const Variant* length = argument(args, 1, "Length")) span.length = length->toInt32();
    return Variant(ObjectRef(std::make_shared<ComputedCharacters>(self.shared_from_this(), span)));
  }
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
