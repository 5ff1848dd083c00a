/*
 * Reads and writes font properties through the Worksheet over a FontScope. A getter passes a
 * reader to common(), which visits every font touching the scope and folds the values into one, or
 * Null when they differ. A setter validates its argument first, then passes an edit to apply(),
 * which rewrites the fonts of the covered cells or characters. Because validation throws before
 * apply() runs, a refused value leaves the cells unchanged.
 */
#include "standins/sheet/font_object.h"

#include <type_traits>
#include <utility>
#include "platform/automation_error.h"
#include "standins/sheet/application.h"

#include "platform/common_value.h"

namespace gw::sheet {

namespace {

int underlineFrom(const Variant& value) {
  // A boolean True means a single underline and False means none; any other value must convert to
  // one of the underline style codes.
  if (value.type() == VarType::Bool)
    return value.toBool() ? xlUnderlineStyleSingle : xlUnderlineStyleNone;
  std::int32_t code = value.toInt32();
  if (!isUnderlineStyle(code)) {
    throw AutomationError("Unable to set the Underline property of the Font class: " +
                          std::to_string(code) + " is no underline style");
  }
  return code;
}

double sizeFrom(const Variant& value) {
  double size = value.toDouble();
  // Written as a negated range test so that NaN is refused as well.
  if (!(size >= kMinFontSize && size <= kMaxFontSize)) {
    throw AutomationError("Unable to set the Size property of the Font class: " +
                          std::to_string(size) + " lies outside 1..409");
  }
  return size;
}

// Superscript and subscript exclude each other: setting one clears the other, clearing one
// leaves the other alone.
FontEdit positionEdit(VerticalPosition position, bool on) {
  // Turning Superscript off on a subscripted font leaves it subscripted, and the reverse.
  return [position, on](Font& f) {
    if (on)
      f.position = position;
    else if (f.position == position)
      f.position = VerticalPosition::Baseline;
  };
}

}  // namespace

FontObject::FontObject(const SheetContext& context, FontScope scope)
    : AutoObject(BorrowedHooks{context.app()->hooks()}),
      context_(context),
      scope_(std::move(scope)) {}

template <class Read>
Variant FontObject::common(const Read& read) const {
  using Value = std::decay_t<decltype(read(std::declval<const Font&>()))>;
  CommonValue<Value> value;
  auto add = [&](const Font& f) { value.add(read(f)); };
  const Worksheet& sheet = *context_.sheet();
  // Character scope: only the fonts of [start, start + length) in the one cell are read.
  if (scope_.cell) {
    visitFontsOfCharacters(sheet.cellOrBlank(*scope_.cell), scope_.start, scope_.length, add);
    return value.result();
  }
  auto wholeText = [&](const Cell& c) {
    const std::u16string* text = c.text();
    // A cell without text is visited with length 0.
    visitFontsOfCharacters(c, 0, text ? text->size() : 0, add);
  };
  // One cell, as a reader of a table asks for it cell by cell: read in place.
  if (scope_.areas.size() == 1 && scope_.areas.front().cellCount() == 1) {
    wholeText(sheet.cellOrBlank(scope_.areas.front().topLeft()));
    return value.result();
  }
  for (const Area& area : scope_.areas) {
    sheet.visit(area, [&](const Cell& c, const CellRef*) { wholeText(c); });
  }
  return value.result();
}

void FontObject::apply(const FontEdit& edit) {
  Worksheet& sheet = *context_.sheet();
  // Character scope edits only that stretch of the one cell; whole-cell scope edits every
  // character of each cell in each area.
  if (scope_.cell) {
    sheet.update(Area::of(*scope_.cell),
                 [&](CellRef, Cell& c) { editCharacters(c, scope_.start, scope_.length, edit); });
    return;
  }
  for (const Area& area : scope_.areas)
    sheet.update(area, [&](CellRef, Cell& c) { editAllCharacters(c, edit); });
}

// Built once on first use and shared by every FontObject.
const MemberTable<FontObject>& FontObject::members() {
  static const MemberTable<FontObject> table = [] {
    using F = FontObject;
    MemberTable<F> t;
    t.prop("Application", [](F& f, const CallArgs&) { return f.context_.app()->asVariant(); });
    t.prop(
        "Name",
        [](F& f, const CallArgs&) { return f.common([](const Font& x) { return x.name; }); },
        [](F& f, const CallArgs&, const Variant& v) {
          std::u16string name = v.toString();
          if (name.empty())
            throw AutomationError("Unable to set the Name property of the Font class: empty name");
          f.apply([&](Font& x) { x.name = name; });
        });
    t.prop(
        "Size",
        [](F& f, const CallArgs&) { return f.common([](const Font& x) { return x.size; }); },
        [](F& f, const CallArgs&, const Variant& v) {
          double size = sizeFrom(v);
          f.apply([=](Font& x) { x.size = size; });
        });
    t.prop(
        "Bold",
        [](F& f, const CallArgs&) { return f.common([](const Font& x) { return x.bold; }); },
        [](F& f, const CallArgs&, const Variant& v) {
          bool on = v.toBool();
          f.apply([=](Font& x) { x.bold = on; });
        });
    t.prop(
        "Italic",
        [](F& f, const CallArgs&) { return f.common([](const Font& x) { return x.italic; }); },
        [](F& f, const CallArgs&, const Variant& v) {
          bool on = v.toBool();
          f.apply([=](Font& x) { x.italic = on; });
        });
    t.prop(
        "Underline",
        [](F& f, const CallArgs&) {
          // Converted to std::int32_t so the Variant carries a 32-bit integer code.
          return f.common([](const Font& x) { return std::int32_t{x.underline}; });
        },
        [](F& f, const CallArgs&, const Variant& v) {
          int code = underlineFrom(v);
          f.apply([=](Font& x) { x.underline = code; });
        });
    t.prop(
        "Superscript",
        [](F& f, const CallArgs&) {
          // Yields true or false for each font, so a range mixing superscript and normal text
          // reads as Null.
          return f.common(
              [](const Font& x) { return x.position == VerticalPosition::Superscript; });
        },
        [](F& f, const CallArgs&, const Variant& v) {
          f.apply(positionEdit(VerticalPosition::Superscript, v.toBool()));
        });
    t.prop(
        "Subscript",
        [](F& f, const CallArgs&) {
          return f.common([](const Font& x) { return x.position == VerticalPosition::Subscript; });
        },
        [](F& f, const CallArgs&, const Variant& v) {
          f.apply(positionEdit(VerticalPosition::Subscript, v.toBool()));
        });
    return t;
  }();
  return table;
}

}  // namespace gw::sheet
