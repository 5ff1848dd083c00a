/*
 * Takes the border options from the window in one pass: the thickness and colour check boxes, then
 * the thin, medium and thick widths into Widths at 0, 1 and 2.
 */
#include "excel2cad/border_options.h"

#include "automation/control_names.h"
#include "automation/option_values.h"

namespace gw::excel2cad {

TBorderOptions ReadBorderOptions(const automation::WindowPort& port) {
  TBorderOptions options;
  options.Thickness = port.checked(automation::controls::CBXBorderThick);
  options.Colour = port.checked(automation::controls::CBXBorderColor);
  options.Widths[0] = automation::numberOption(port, automation::controls::EditThin);
  options.Widths[1] = automation::numberOption(port, automation::controls::EditMedium);
  options.Widths[2] = automation::numberOption(port, automation::controls::EditThick);
  return options;
}

}  // namespace gw::excel2cad
