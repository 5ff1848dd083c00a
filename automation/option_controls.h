// The 17 option controls of the three conversion tabs, described once: what each control is (its
// name, kind, caption and entries), the state it starts in, and where and in which font the
// window draws it. The window builds its controls from this table, the options file stores their
// design from it, and a batch run starts from its first states.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace gw::automation {

enum class ControlKind { Edit, EditableCombo, DropDownList, CheckBox, RadioGroup };

// How the conversions read a control through the window port: text(), checked(), itemIndex().
enum class OptionKind { Text, Check, ItemIndex };

struct ControlDesign {
  std::string_view name;
  ControlKind kind;
  std::string_view caption;                 // check boxes and the radio group, UTF-8
  std::span<const std::string_view> items;  // combo boxes and the radio group, UTF-8

  // The first state.
  std::string_view text;  // edit fields and editable combo boxes
  bool checked;           // check boxes
  // The radio group's entry, and the entry a drop-down list shows once the window is open: a
  // drop-down list is made with no entry chosen, and the window chooses this one when the
  // options file restored none. Combo boxes that are edited keep -1.
  int itemIndex;

  // The design: place and size in the parent box, tab order, a combo box's entry height.
  int left;
  int top;
  int width;
  int height;
  int tabOrder;
  int itemHeight;
  // Drawn in a font of its own ("宋体", 12 pixels, bold) rather than its parent's, with
  // letters of this colour (a colour value, blue in its high byte: 0xFF0000 is blue).
  bool ownFont;
  std::int32_t fontColour;

  OptionKind readAs() const;
  int itemCount() const { return static_cast<int>(items.size()); }
  // The entry chosen when the control is made, before the options file is restored.
  int itemIndexAtCreation() const { return kind == ControlKind::RadioGroup ? itemIndex : -1; }
};

// Every option control in component order: the tabs' order, and within a tab the order of the
// window's components.
std::span<const ControlDesign> optionControls();

// The control named `name`, compared without regard to ASCII letter case; nullptr for a name
// that is no option control.
const ControlDesign* findOptionControl(std::string_view name);

}  // namespace gw::automation
