// The ProgIDs of the three applications Gridwell works with, as their automation registers them
// (versioned names add ".N"): what callers attach to and what the stand-ins and programs serve.
#pragma once

namespace gw {

inline constexpr char kCadProgId[] = "AutoCAD.Application";
inline constexpr char kSpreadsheetProgId[] = "Excel.Application";
inline constexpr char kWordProcessorProgId[] = "Word.Application";

}  // namespace gw
