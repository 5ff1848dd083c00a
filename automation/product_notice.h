// The one-line product notice shown by the tab labels and the about boxes.
#pragma once

namespace gw::automation {

inline constexpr const char* kProductNotice = "Gridwell：表格在Excel、ACAD与Word之间往来";

}  // namespace gw::automation
