/*
 * Writes, reads and restores one option control's stored state in the form-stream format.
 * writeStateStream walks the property list of the control's layout, skips properties stored only
 * when set whose value is the default, and writes each name followed by the value writeValue
 * picks. readStateStream looks each stored name up on the given class and parses its value by the
 * property's value type, raising on any tag that does not fit. applyStateStream then restores only
 * the option-carrying properties, setting the item index after the item list.
 */
#include "codecs/options_file/state_stream.h"

#include <optional>
#include <string_view>

#include "codecs/options_file/identifiers.h"
#include "codecs/options_file/options_error.h"
#include "platform/codepage936.h"
#include "platform/message_text.h"
#include "platform/text.h"

namespace gw::options_file {

namespace {

// FontStyle is always written as a set whose only member is this identifier.
constexpr std::string_view kBold[] = {"fsBold"};

// Writes the colour as its identifier when the colour table names it, otherwise as a plain
// integer; readValue's Colour case accepts either form.
void writeColour(FormWriter& out, std::int32_t colour) {
  if (auto name = nameOf(colourNames(), colour)) return out.identifier(*name);
  out.integer(colour);
}

// Same choice for character sets; a number written here must lie in 0..255, or readValue rejects
// it.
void writeCharset(FormWriter& out, std::int32_t charset) {
  if (auto name = nameOf(charsetNames(), charset)) return out.identifier(*name);
  out.integer(charset);
}

// Geometry, tab order, item height and caption come from the design; colour, charset, font height,
// name and style, the Parent flags and the combo style are fixed values; Text, ItemIndex, Checked,
// State and the items come from the control. Checked and State are written only as their checked
// values, because writeStateStream skips them when the control is unchecked.
void writeValue(FormWriter& out, Prop id, const ControlDesign& design,
                const OptionControl& control) {
  switch (id) {
    case Prop::Left:
      return out.integer(design.left);
    case Prop::Top:
      return out.integer(design.top);
    case Prop::Width:
      return out.integer(design.width);
    case Prop::Height:
      return out.integer(design.height);
    case Prop::TabOrder:
      return out.integer(design.tabOrder);
    case Prop::ItemHeight:
      return out.integer(design.itemHeight);
    case Prop::Caption:
      return out.text(design.caption);
    case Prop::Color:
      return writeColour(out, kRadioGroupColour);
    case Prop::FontCharset:
      return writeCharset(out, kGb2312Charset);
    case Prop::FontColor:
      return writeColour(out, design.fontColour);
    case Prop::FontHeight:
      return out.integer(kFontHeight);
    case Prop::FontName:
      return out.text(kFontName);
    case Prop::FontStyle:
      return out.set(kBold);
    case Prop::ParentColor:
    case Prop::ParentFont:
      return out.boolean(false);
    case Prop::Style:
      // Relies on the combo style table naming kCsDropDownList, and on the check-state table
      // naming kCbChecked below; both are written as identifiers, the only tag readValue accepts
      // for those types.
      return out.identifier(*nameOf(comboStyleNames(), kCsDropDownList));
    case Prop::Text:
      return out.text(control.text());
    case Prop::ItemIndex:
      return out.integer(control.itemIndex());
    case Prop::Checked:
      return out.boolean(true);
    case Prop::State:
      return out.identifier(*nameOf(checkStateNames(), kCbChecked));
    case Prop::ItemsStrings:
      // A List tag, each entry as item text, then an End tag: the shape readValue's ItemList case
      // reads back.
      out.tag(Tag::List);
      for (const std::string& item : control.items()) out.itemText(item);
      return out.tag(Tag::End);
  }
}

// Whether a property that is stored only when set has a value other than its default.
bool isSet(Prop id, const OptionControl& control) {
  switch (id) {
    case Prop::Text:
      return !control.text().empty();
    case Prop::ItemIndex:
      return control.itemIndex() != -1;
    case Prop::Checked:
    case Prop::State:
      return control.checked();
    // A property flagged as stored only when set but with no case here is always written.
    default:
      return true;
  }
}

// Never returns, so a readValue case that breaks out of its switch ends here; the message gives
// the tag's numeric value.
[[noreturn]] void doesNotFit(const PropertyInfo& info, Tag tag) {
  throw OptionsFileError("property " + std::string(info.name) + " cannot take a value of tag " +
                         std::to_string(static_cast<int>(tag)));
}

// Maps an identifier through a name table; an unknown name raises, with the name converted from
// code page 936 to UTF-8 for the message.
std::int32_t named(std::span<const NamedValue> table, const std::string& name,
                   const PropertyInfo& info) {
  if (auto value = valueOf(table, name)) return *value;
  throw OptionsFileError("property " + std::string(info.name) + " has no value " +
                         quotedValue(utf16ToUtf8(fromCp936(name))));
}

// Each case returns only when the tag suits the property's value type; otherwise it breaks to
// doesNotFit. Example: Checked stored with an Ident tag raises, as Boolean accepts only False and
// True.
StoredProperty readValue(FormReader& in, const PropertyInfo& info) {
  Tag tag = in.tag();
  switch (info.type) {
    case ValueType::Integer:
      if (isIntegerTag(tag)) return {info.id, in.integer(tag)};
      break;
    case ValueType::Colour:
      if (isIntegerTag(tag)) return {info.id, in.integer(tag)};
      if (tag == Tag::Ident) return {info.id, named(colourNames(), in.shortString(), info)};
      break;
    case ValueType::Charset:
      if (isIntegerTag(tag)) {
        std::int32_t charset = in.integer(tag);
        // A numeric character set such as 300 raises here, before it reaches the control.
        if (charset < 0 || charset > 255) {
          throw OptionsFileError("character set " + std::to_string(charset) + " is out of range");
        }
        return {info.id, charset};
      }
      if (tag == Tag::Ident) return {info.id, named(charsetNames(), in.shortString(), info)};
      break;
    case ValueType::Boolean:
      if (tag == Tag::False || tag == Tag::True) return {info.id, tag == Tag::True};
      break;
    case ValueType::Text:
      if (isTextTag(tag)) return {info.id, in.text(tag)};
      break;
    case ValueType::ComboStyle:
      if (tag == Tag::Ident) return {info.id, named(comboStyleNames(), in.shortString(), info)};
      break;
    case ValueType::CheckState:
      if (tag == Tag::Ident) return {info.id, named(checkStateNames(), in.shortString(), info)};
      break;
    case ValueType::FontStyle:
      if (tag == Tag::Set) {
        // Each member's value is ORed into one mask: an empty set gives 0, and a repeated member
        // leaves the mask unchanged.
        std::int32_t bits = 0;
        for (const std::string& member : in.setMembers())
          bits |= named(fontStyleNames(), member, info);
        return {info.id, bits};
      }
      break;
    case ValueType::ItemList:
      if (tag == Tag::List) {
        std::vector<std::string> items;
        for (Tag item = in.tag(); item != Tag::End; item = in.tag()) {
          if (!isTextTag(item)) doesNotFit(info, item);
          // The check comes before push_back, so exactly kMaxStoredItems entries are accepted and
          // the next one raises.
          if (items.size() == kMaxStoredItems) {
            throw OptionsFileError("property " + std::string(info.name) + " holds more than " +
                                   std::to_string(kMaxStoredItems) + " entries");
          }
          items.push_back(in.text(item));
        }
        return {info.id, std::move(items)};
      }
      break;
  }
  doesNotFit(info, tag);
}

}  // namespace

// Writes in the order readStateStream reads: signature, class name of the layout, the control's
// name converted from UTF-8 to code page 936, the properties, then two zero bytes.
void writeStateStream(FormWriter& out, const ControlDesign& design, const OptionControl& control) {
  out.raw(std::string_view(kSignature, 4));
  const Layout layout = layoutOf(design);
  out.shortString(className(layoutClass(layout)));
  out.shortString(toCp936(utf8ToUtf16(control.name())));
  for (Prop id : storedProperties(layout)) {
    const PropertyInfo& info = propertyInfo(id);
    if (info.onlyWhenSet && !isSet(id, control)) continue;
    out.shortString(info.name);
    writeValue(out, id, design, control);
  }
  out.byte(0);  // end of properties
  out.byte(0);  // end of children
}

// An empty short string ends the property list. Properties come back in stored order; a name
// stored twice yields two entries, and the later one is applied last.
std::vector<StoredProperty> readStateStream(FormReader& in, ControlClass cls) {
  in.signature();
  in.shortString();  // class name
  // The component name is not given to the control: the conversions find the control by its
  // own name, which a record must never change.
  in.shortString();
  std::vector<StoredProperty> properties;
  for (std::string name = in.shortString(); !name.empty(); name = in.shortString()) {
    std::optional<Prop> id = findProperty(cls, name);
    if (!id) {
      throw OptionsFileError("property " + quotedValue(utf16ToUtf8(fromCp936(name))) +
                             " does not exist on " + std::string(className(cls)));
    }
    properties.push_back(readValue(in, propertyInfo(*id)));
  }
  // The byte after the properties is the children list and must be empty.
  if (in.byte() != 0) throw OptionsFileError("an option control has no stored children");
  return properties;
}

// Checked and State both drive setChecked, and State counts as checked only when it equals
// kCbChecked. The item index is held back and set after the loop, so it meets the final item list
// whatever the stored order; when it is stored twice, the last value wins.
void applyStateStream(const std::vector<StoredProperty>& properties, OptionControl& control) {
  std::optional<std::int32_t> itemIndex;
  for (const StoredProperty& property : properties) {
    switch (property.id) {
      case Prop::Text:
        control.setText(std::get<std::string>(property.value));
        break;
      case Prop::Checked:
        control.setChecked(std::get<bool>(property.value));
        break;
      case Prop::State:
        control.setChecked(std::get<std::int32_t>(property.value) == kCbChecked);
        break;
      case Prop::ItemsStrings:
        control.setItems(std::get<std::vector<std::string>>(property.value));
        break;
      case Prop::ItemIndex:
        itemIndex = std::get<std::int32_t>(property.value);
        break;
      default:
        break;  // design values: nothing to restore
    }
  }
  if (itemIndex) control.setItemIndex(*itemIndex);
}

}  // namespace gw::options_file
