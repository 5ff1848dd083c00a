/*
 * Maps an option control's design to the record layout the options file stores for it, and finds a
 * design by name, raising an exception naming the control when the window's table has none.
 */
#include "codecs/options_file/control_design.h"

#include <stdexcept>
#include <string>

namespace gw::options_file {

Layout layoutOf(const ControlDesign& design) {
  switch (design.kind) {
    case ControlKind::Edit:
      return design.ownFont ? Layout::EditWithFont : Layout::Edit;
    case ControlKind::EditableCombo:
      if (design.ownFont) return Layout::ComboWithFont;
      break;
    case ControlKind::DropDownList:
      if (!design.ownFont) return Layout::DropDownList;
      break;
    case ControlKind::CheckBox:
      return design.ownFont ? Layout::CheckWithFont : Layout::Check;
    case ControlKind::RadioGroup:
      if (design.ownFont) return Layout::Radio;
      break;
  }
  // Combo boxes and the radio group have a layout for only one font setting; the other setting
  // breaks out of the switch to here.
  throw std::logic_error("the options file has no record layout for " + std::string(design.name));
}

const ControlDesign& designNamed(std::string_view name) {
  const ControlDesign* design = automation::findOptionControl(name);
  if (!design)
    throw std::invalid_argument(std::string(name) + " is no option control of the window");
  return *design;
}

}  // namespace gw::options_file
