// The main window's option controls as designed: for each, in component order, the stored
// properties that never change while the program runs (position, size, tab order, font,
// caption) and the state the window starts in.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "app/options_file/properties.h"

namespace gw::app::options {

enum class ControlKind { Edit, EditableCombo, DropDownList, CheckBox, RadioGroup };

struct ControlDesign {
  std::string_view name;
  Layout layout;
  ControlKind kind;
  int left;
  int top;
  int width;
  int height;
  int tabOrder;
  int itemHeight;            // combo boxes
  std::string_view caption;  // check boxes and the radio group, UTF-8
  std::int32_t fontColour;   // of a control with a font of its own
  // The state at window creation.
  std::string_view text;                    // edit fields and editable combo boxes
  std::span<const std::string_view> items;  // combo boxes and the radio group
  int itemIndex;                            // -1: no entry selected
};

// The fixed font of every option control with a font of its own: 12 pixels, bold, GB2312.
inline constexpr std::int32_t kFontHeight = -12;
inline constexpr std::string_view kFontName = "宋体";
// RGSizeZoomMode's background, RGB (230, 230, 230).
inline constexpr std::int32_t kRadioGroupColour = 15132390;

// The 17 option controls of the main window in component order.
std::span<const ControlDesign> formDesign();

// The design of the control named `name` (without regard to letter case); nullptr for a name
// that is no option control of the window.
const ControlDesign* findDesign(std::string_view name);

}  // namespace gw::app::options
