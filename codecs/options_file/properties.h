// The stored properties of the option controls as data: each property's name and value type,
// the classes that have it, and the order in which each kind of control stores its properties.
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace gw::options_file {

enum class Prop {
  Left,
  Top,
  Width,
  Height,
  Caption,
  Color,
  Checked,
  FontCharset,
  FontColor,
  FontHeight,
  FontName,
  FontStyle,
  Style,
  ItemHeight,
  ItemIndex,
  ItemsStrings,
  ParentColor,
  ParentFont,
  State,
  TabOrder,
  Text,
};

// How a property's value is written and which tags a reader accepts for it.
enum class ValueType {
  Integer,     // tags 2, 3, 4
  Colour,      // a colour identifier (tag 7) or an integer
  Charset,     // a character-set identifier (tag 7) or an integer 0..255
  Boolean,     // tags 8, 9
  Text,        // tags 6, 12, 18, 20
  ComboStyle,  // identifier
  CheckState,  // identifier
  FontStyle,   // set (tag 11)
  ItemList,    // list (tag 1) of texts
};

struct PropertyInfo {
  Prop id;
  std::string_view name;  // with its path, as stored: "Font.Name", "Items.Strings"
  ValueType type;
  // Stored only when it differs from its default: a text when not empty, an item index when
  // not -1, Checked and State when checked.
  bool onlyWhenSet;
};

const PropertyInfo& propertyInfo(Prop id);

enum class ControlClass { Edit, ComboBox, CheckBox, RadioGroup };

// "TEdit", "TComboBox", "TCheckBox", "TRadioGroup".
std::string_view className(ControlClass cls);

// Which properties a control stores, in stored order. Controls of one class differ in whether
// they carry a font of their own.
enum class Layout { EditWithFont, Edit, ComboWithFont, DropDownList, Check, CheckWithFont, Radio };

ControlClass layoutClass(Layout layout);
std::span<const Prop> storedProperties(Layout layout);

// The property of `cls` with `name` (compared without regard to letter case); nullopt when the
// class has none of that name.
std::optional<Prop> findProperty(ControlClass cls, std::string_view name);

}  // namespace gw::options_file
