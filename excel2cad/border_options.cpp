#include "excel2cad/border_options.h"

#include "automation/option_values.h"

namespace gw::excel2cad {

TBorderOptions ReadBorderOptions(const run::WindowPort& port) {
  TBorderOptions options;
  options.Thickness = port.checked("CBXBorderThick");
  options.Colour = port.checked("CBXBorderColor");
  options.Widths[0] = run::numberOption(port, "EditThin");
  options.Widths[1] = run::numberOption(port, "EditMedium");
  options.Widths[2] = run::numberOption(port, "EditThick");
  return options;
}

}  // namespace gw::excel2cad
