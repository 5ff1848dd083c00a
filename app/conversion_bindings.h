// The three conversion handlers the window's commands start, bound in one place.
#pragma once

#include <functional>

#include "automation/run_state.h"
#include "automation/window_port.h"

namespace gw::app {

using ConversionHandler = std::function<void(run::RunState&, run::WindowPort&)>;

struct ConversionBindings {
  ConversionHandler excelToCad;  // ButtonDrawExcelClick
  ConversionHandler cadToExcel;  // DRBCADClick
  ConversionHandler wordToCad;   // DRBWordClick
};

// The program's own handlers. One whose conversion is not part of this build says so in a
// message box.
ConversionBindings programConversions();

}  // namespace gw::app
