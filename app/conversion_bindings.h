// The three conversion handlers the window's commands start, bound in one place.
#pragma once

#include <functional>

#include "automation/run_state.h"
#include "automation/window_port.h"

namespace gw::app {

using ConversionHandler = std::function<void(automation::RunState&, automation::WindowPort&)>;

struct ConversionBindings {
  ConversionHandler excelToCad;  // RunExcelToCad
  ConversionHandler cadToExcel;  // RunCadToExcel
  ConversionHandler wordToCad;   // RunWordToCad
};

// The program's own handlers: the three conversions.
ConversionBindings programConversions();

}  // namespace gw::app
