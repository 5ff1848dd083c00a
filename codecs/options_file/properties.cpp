/*
 * Holds the options file's property tables: one entry per Prop with its stored name, value type
 * and a flag, and for each layout the properties its record stores, in order, with the control
 * class it belongs to. propertyInfo indexes the first table by id, a rule checked at compile time;
 * the layout queries scan the small layout table.
 */
#include "codecs/options_file/properties.h"

#include <algorithm>
#include <array>

#include "platform/ascii_case.h"

namespace gw::options_file {

namespace {

using enum Prop;
using V = ValueType;

// Entries stay in Prop order: the entry for an id sits at index static_cast<size_t>(id), so a new
// property goes in at its enum position.
constexpr std::array<PropertyInfo, 21> kProperties{{
    {Left, "Left", V::Integer, false},
    {Top, "Top", V::Integer, false},
    {Width, "Width", V::Integer, false},
    {Height, "Height", V::Integer, false},
    {Caption, "Caption", V::Text, false},
    {Color, "Color", V::Colour, false},
    {Checked, "Checked", V::Boolean, true},
    {FontCharset, "Font.Charset", V::Charset, false},
    {FontColor, "Font.Color", V::Colour, false},
    {FontHeight, "Font.Height", V::Integer, false},
    {FontName, "Font.Name", V::Text, false},
    {FontStyle, "Font.Style", V::FontStyle, false},
    {Style, "Style", V::ComboStyle, false},
    {ItemHeight, "ItemHeight", V::Integer, false},
    {ItemIndex, "ItemIndex", V::Integer, true},
    {ItemsStrings, "Items.Strings", V::ItemList, false},
    {ParentColor, "ParentColor", V::Boolean, false},
    {ParentFont, "ParentFont", V::Boolean, false},
    {State, "State", V::CheckState, true},
    {TabOrder, "TabOrder", V::Integer, false},
    {Text, "Text", V::Text, true},
}};

constexpr bool indexedById() {
  for (std::size_t i = 0; i < kProperties.size(); ++i) {
    if (static_cast<std::size_t>(kProperties[i].id) != i) return false;
  }
  return true;
}
// Checks position against id at compile time, so reordering the table or the enum fails the build
// instead of returning the wrong property.
static_assert(indexedById(), "propertyInfo() looks properties up by their position");

// Each array lists a layout's properties in the order its record stores them; kEditWithFont and
// kCheckWithFont are kEdit and kCheck with the five Font entries and ParentFont added.
constexpr Prop kEditWithFont[] = {Left,        Top,        Width,      Height,
                                  FontCharset, FontColor,  FontHeight, FontName,
                                  FontStyle,   ParentFont, TabOrder,   Text};
constexpr Prop kEdit[] = {Left, Top, Width, Height, TabOrder, Text};
constexpr Prop kComboWithFont[] = {Left,      Top,        Width,    Height,    FontCharset,
                                   FontColor, FontHeight, FontName, FontStyle, ItemHeight,
                                   ItemIndex, ParentFont, TabOrder, Text,      ItemsStrings};
constexpr Prop kDropDownList[] = {Left,       Top,       Width,    Height, Style,
                                  ItemHeight, ItemIndex, TabOrder, Text,   ItemsStrings};
constexpr Prop kCheck[] = {Left, Top, Width, Height, Caption, Checked, State, TabOrder};
constexpr Prop kCheckWithFont[] = {Left,      Top,         Width,     Height,     Caption,
                                   Checked,   FontCharset, FontColor, FontHeight, FontName,
                                   FontStyle, ParentFont,  State,     TabOrder};
// Only the radio group's layout stores Color and ParentColor.
constexpr Prop kRadio[] = {Left,         Top,         Width,      Height,   Caption,   Color,
                           FontCharset,  FontColor,   FontHeight, FontName, FontStyle, ItemIndex,
                           ItemsStrings, ParentColor, ParentFont, TabOrder};

struct LayoutInfo {
  Layout layout;
  ControlClass cls;
  std::span<const Prop> props;
};

// layoutClass and storedProperties rely on every Layout value having an entry here; layoutInfo
// takes the first match.
constexpr LayoutInfo kLayouts[] = {
    {Layout::EditWithFont, ControlClass::Edit, kEditWithFont},
    {Layout::Edit, ControlClass::Edit, kEdit},
    {Layout::ComboWithFont, ControlClass::ComboBox, kComboWithFont},
    {Layout::DropDownList, ControlClass::ComboBox, kDropDownList},
    {Layout::Check, ControlClass::CheckBox, kCheck},
    {Layout::CheckWithFont, ControlClass::CheckBox, kCheckWithFont},
    {Layout::Radio, ControlClass::RadioGroup, kRadio},
};

const LayoutInfo& layoutInfo(Layout layout) {
  return *std::find_if(std::begin(kLayouts), std::end(kLayouts),
                       [&](const LayoutInfo& info) { return info.layout == layout; });
}

}  // namespace

const PropertyInfo& propertyInfo(Prop id) {
  return kProperties[static_cast<std::size_t>(id)];
}

std::string_view className(ControlClass cls) {
  switch (cls) {
    case ControlClass::Edit:
      return "TEdit";
    case ControlClass::ComboBox:
      return "TComboBox";
    case ControlClass::CheckBox:
      return "TCheckBox";
    case ControlClass::RadioGroup:
      return "TRadioGroup";
  }
  // Reached only for a value outside the four enumerators, giving an empty name.
  return {};
}

ControlClass layoutClass(Layout layout) {
  return layoutInfo(layout).cls;
}

std::span<const Prop> storedProperties(Layout layout) {
  return layoutInfo(layout).props;
}

// A class has every property that any of its layouts stores.
std::optional<Prop> findProperty(ControlClass cls, std::string_view name) {
  // Layouts of the class are searched in table order, so a combo-box name is found when either
  // combo layout stores it, e.g. Style from kDropDownList alone.
  for (const LayoutInfo& info : kLayouts) {
    if (info.cls != cls) continue;
    for (Prop id : info.props) {
      // ASCII case is ignored: "font.name" matches Font.Name.
      if (equalIgnoringAsciiCase(propertyInfo(id).name, name)) return id;
    }
  }
  return std::nullopt;
}

}  // namespace gw::options_file
