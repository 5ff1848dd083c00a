/*
 * Answers some automation members of office objects itself, from cell and character properties: a
 * range's Borders(i), alignments and Characters, a workbook's SaveAs to .xlsx, a Characters
 * object's Font, a font's Superscript, Subscript and Underline, and a word selection's Text.
 * computeMember chooses by the object's type name and returns nullopt when it has no answer of its
 * own. Characters and Font objects carry a CharacterSpan from the range that made them, which the
 * font's reads then use.
 */
#include "platform/uno/computed_members.h"

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/table/BorderLine2.hpp>
#include <com/sun/star/table/CellHoriJustify.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextCursor.hpp>
#include <filesystem>
#include <limits>
#include <osl/file.hxx>

#include "platform/automation_error.h"
#include "platform/uno/cell_formats.h"
#include "platform/uno/uno_object.h"

namespace gw::office {

using css::uno::Any;
using css::uno::Reference;
using css::uno::UNO_QUERY_THROW;

namespace {

constexpr std::string_view kRange = "ooo.vba.excel.XRange";
constexpr std::string_view kCharacters = "ooo.vba.excel.XCharacters";
constexpr std::string_view kFont = "ooo.vba.excel.XFont";
constexpr std::string_view kWordSelection = "ooo.vba.word.XSelection";
constexpr std::string_view kWorkbook = "ooo.vba.excel.XWorkbook";

// The file format of a workbook in the Open XML format (FileFormat:=51).
constexpr std::int32_t xlOpenXMLWorkbook = 51;

bool named(std::string_view member, std::string_view name) {
  return sameMemberName(member, name);
}

// Counts unnamed arguments only, so index 1 is the second positional argument even when named ones
// come between. A by-reference argument yields the variable it refers to.
const Variant* positional(std::span<Arg> args, std::size_t index) {
  std::size_t at = 0;
  for (const Arg& a : args) {
    if (!a.name.empty()) continue;
    if (at++ == index) return a.ref ? a.ref : &a.value;
  }
  return nullptr;
}

// A named match wins over position and is returned even when omitted. A positional argument counts
// only when present and not omitted.
const Variant* argument(std::span<Arg> args, std::size_t index, std::string_view name) {
  for (const Arg& a : args)
    if (!a.name.empty() && sameMemberName(a.name, name)) return a.ref ? a.ref : &a.value;
  const Variant* v = positional(args, index);
  return v && !v->isOmitted() ? v : nullptr;
}

Reference<css::beans::XPropertySet> propertiesOf(UnoObject& range) {
  Reference<css::beans::XPropertySet> properties;
  Reference<css::table::XCellRange> cells = range.cellRange();
  range.guarded("Borders", [&] { properties.set(cells, UNO_QUERY_THROW); });
  return properties;
}

// The cell property that holds border line `index` of Borders(index).
const char* borderProperty(std::int32_t index) {
  // Only indexes 5 to 10 have a cell property of their own. Any other index returns null, and
  // rangeMember then leaves Borders(index) to the office.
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

// Borders(index) of a range: line style, weight and colour index computed from the cell's own
// border line; everything else (and writes) goes to the office's border object.
class ComputedBorder : public Dispatch {
 public:
  ComputedBorder(std::shared_ptr<UnoObject> range, std::int32_t index, const char* property)
      : range_(std::move(range)), index_(index), property_(property) {}

  Variant invoke(InvokeKind kind, std::string_view member, std::span<Arg> args,
                 const Variant* value) override {
    // Only argument-free reads of these three members are computed. Writes, calls with arguments
    // and every other member go to the office's border object.
    if (kind != InvokeKind::Put && args.empty()) {
      if (named(member, "LineStyle")) return Variant(reported().lineStyle);
      if (named(member, "Weight")) return Variant(reported().weight);
      if (named(member, "ColorIndex")) return Variant(reported().colorIndex);
    }
    return officeBorder()->invoke(kind, member, args, value);
  }
  std::string_view className() const override { return "Border"; }

 private:
  ReportedBorder reported() {
    // The cell property is read afresh on each call; no reported value is cached here.
    Reference<css::beans::XPropertySet> properties = propertiesOf(*range_);
    css::table::BorderLine2 line;
    range_->guarded("Borders", [&] {
      properties->getPropertyValue(rtl::OUString::createFromAscii(property_)) >>= line;
    });
    return reportBorder({static_cast<std::uint32_t>(line.Color), line.LineStyle,
                         static_cast<std::uint32_t>(line.LineWidth)});
  }

  ObjectRef officeBorder() {
    // The office's border object is fetched by Borders(index) on first need and kept for later
    // calls.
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
    // An enum value is read raw as 32 bits, and other values go through >>= as a number. A value
    // of neither kind leaves 0.
    if (any.getValueTypeClass() == css::uno::TypeClass_ENUM)
      value = *static_cast<const sal_Int32*>(any.getValue());
    else if (sal_Int32 number = 0; any >>= number)
      value = number;
  });
  return value;
}

// A character property of the characters a font object stands for.
Any characterProperty(const CharacterSpan& span, std::string_view member, const char* name) {
  UnoObject& range = *span.range;
  Reference<css::table::XCellRange> cells = range.cellRange();
  Any value;
  range.guarded(member, [&] {
    // Only the range's first cell, (0, 0), is read.
    Reference<css::text::XText> text(cells->getCellByPosition(0, 0), UNO_QUERY_THROW);
    Reference<css::text::XTextCursor> cursor = text->createTextCursor();
    cursor->gotoStart(false);
    const auto step = [](std::int32_t n) {
      // goRight takes a 16-bit count, so longer steps are clamped to 32767.
      return static_cast<sal_Int16>(
          std::min<std::int32_t>(n, std::numeric_limits<sal_Int16>::max()));
    };
    // Start is 1-based. Start 3 with length 2 moves right by 2, then selects 2 characters, the
    // third and fourth. A negative length selects to the end of the text.
    if (span.start > 1) cursor->goRight(step(span.start - 1), false);
    if (span.length < 0)
      cursor->gotoEnd(true);
    else
      cursor->goRight(step(span.length), true);
    Reference<css::beans::XPropertySet> properties(cursor, UNO_QUERY_THROW);
    value = properties->getPropertyValue(rtl::OUString::createFromAscii(name));
  });
  return value;
}

std::optional<Variant> rangeMember(UnoObject& self, InvokeKind kind, std::string_view member,
                                   std::span<Arg> args) {
  if (kind == InvokeKind::Put) return std::nullopt;
  if (named(member, "Borders")) {
    const Variant* index = argument(args, 0, "Index");
    if (!index) return std::nullopt;  // the collection itself
    const std::int32_t i = index->toInt32();
    const char* property = borderProperty(i);
    if (!property) return std::nullopt;
    // The border object shares ownership of the range, so it stays valid after the caller lets go
    // of the range.
    auto range = std::static_pointer_cast<UnoObject>(self.shared_from_this());
    return Variant(ObjectRef(std::make_shared<ComputedBorder>(range, i, property)));
  }
  // Each alignment combines two cell properties: the justification, and its method, which picks
  // justified or distributed.
  if (args.empty() && named(member, "HorizontalAlignment"))
    return Variant(reportHorizontalAlignment(cellProperty(self, member, "HoriJustify"),
                                             cellProperty(self, member, "HoriJustifyMethod")));
  if (args.empty() && named(member, "VerticalAlignment"))
    return Variant(reportVerticalAlignment(cellProperty(self, member, "VertJustify"),
                                           cellProperty(self, member, "VertJustifyMethod")));
  if (named(member, "Characters")) {
    // The office's Characters object, which also remembers which characters it is, for its Font.
    CharacterSpan span;
    span.range = std::static_pointer_cast<UnoObject>(self.shared_from_this());
    // Start and Length are taken by name, or as the first and second positional arguments. When
    // absent, the span keeps its own defaults.
    if (const Variant* start = argument(args, 0, "Start")) span.start = start->toInt32();
    if (const Variant* length = argument(args, 1, "Length")) span.length = length->toInt32();
    // The office's own Characters object is returned, only tagged with the span. A result that is
    // not a UnoObject goes back untagged.
    Variant characters = self.toVariant(self.invokeDirect(kind, member, args, nullptr));
    if (auto* object = dynamic_cast<UnoObject*>(characters.toObject().get()))
      object->setSpan(std::move(span));
    return characters;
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
  // A missing file name or any other format leaves SaveAs to the office.
  if (!filename || (format && format->toInt32() != xlOpenXMLWorkbook)) return std::nullopt;
  std::filesystem::path path(filename->toUtf8());
  std::string extension = path.extension().string();
  // Also left to the office: names not ending in .xlsx in any letter case, and objects whose
  // binding holds no document.
  if (lowerAscii(extension) != ".xlsx" || !self.binding().document.hasValue()) return std::nullopt;
  for (const Arg& a : args) {
    // An unnamed argument counts as known only in the first two places of args. Any other argument
    // that is not omitted leaves the call to the office, so no option is dropped here.
    const bool known = a.name.empty() ? &a - args.data() < 2
                                      : named(a.name, "Filename") || named(a.name, "FileFormat");
    if (!known && !(a.ref ? *a.ref : a.value).isOmitted()) return std::nullopt;
  }
  std::error_code error;
  // A relative name is resolved against the current directory before it becomes a file URL.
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
    // Stores through the Open XML workbook filter, whatever filter the document had before, and
    // then returns an empty value.
    properties.getArray()[0].Value <<= rtl::OUString("Calc MS Excel 2007 XML");
    document->storeAsURL(url, properties);
  });
  return Variant();
}

}  // namespace

std::optional<Variant> computeMember(UnoObject& self, InvokeKind kind, std::string_view member,
                                     std::span<Arg> args, const Variant* value) {
  (void)value;
  const std::string& type = self.typeName();
  if (type == kRange) return rangeMember(self, kind, member, args);
  if (type == kWorkbook) return saveAsOpenXml(self, kind, member, args);
  // A Font taken from a Characters object inherits its span, so the font's computed reads cover
  // those characters only.
  if (type == kCharacters && self.span() && kind != InvokeKind::Put && named(member, "Font")) {
    Variant font = self.toVariant(self.invokeDirect(kind, member, args, nullptr));
    if (auto* object = dynamic_cast<UnoObject*>(font.toObject().get()))
      object->setSpan(*self.span());
    return font;
  }
  // Without a span these reads fall through to nullopt and are not computed here.
  if (type == kFont && self.span() && kind != InvokeKind::Put && args.empty()) {
    const CharacterSpan& span = *self.span();
    if (named(member, "Superscript") || named(member, "Subscript")) {
      sal_Int16 escapement = 0;
      // When the property does not extract into a 16-bit value, escapement stays 0.
      characterProperty(span, member, "CharEscapement") >>= escapement;
      return Variant(named(member, "Superscript") ? reportSuperscript(escapement)
                                                  : reportSubscript(escapement));
    }
    if (named(member, "Underline")) {
      sal_Int16 underline = 0;
      characterProperty(span, member, "CharUnderline") >>= underline;
      return Variant(reportUnderline(underline));
    }
  }
  if (type == kWordSelection && kind != InvokeKind::Put && args.empty() && named(member, "Text")) {
    std::u16string text = self.toVariant(self.invokeDirect(kind, member, args, nullptr)).toString();
    // Paragraphs end in "\r", as the word processor reports them.
    std::u16string out;
    out.reserve(text.size());
    // "a\r\nb\nc" becomes "a\rb\rc": a carriage return before a line feed is dropped, and every
    // line feed becomes a carriage return.
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') continue;
      out += text[i] == u'\n' ? u'\r' : text[i];
    }
    return Variant(std::move(out));
  }
  return std::nullopt;
}

}  // namespace gw::office
