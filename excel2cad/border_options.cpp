#include "excel2cad/border_options.h"

#include "automation/control_names.h"
#include "automation/option_values.h"

namespace gw::excel2cad {

TBorderOptions ReadBorderOptions(const run::WindowPort& port) {
  TBorderOptions options;
  options.Thickness = port.checked(controls::CBXBorderThick);
  options.Colour = port.checked(controls::CBXBorderColor);
  options.Widths[0] = run::numberOption(port, controls::EditThin);
  options.Widths[1] = run::numberOption(port, controls::EditMedium);
  options.Widths[2] = run::numberOption(port, controls::EditThick);
  return options;
}

}  // namespace gw::excel2cad
