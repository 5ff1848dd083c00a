// The ProgIDs of the three applications Gridwell works with, as their automation registers them
// (versioned names add ".N"): what callers attach to and what the stand-ins and programs serve.
// Beside each, the ProgIDs of the compatible programs that answer the same automation members
// and that many users run in its place.
#pragma once

#include <string_view>

namespace gw {

inline constexpr char kCadProgId[] = "AutoCAD.Application";
inline constexpr char kSpreadsheetProgId[] = "Excel.Application";
inline constexpr char kWordProcessorProgId[] = "Word.Application";

// Tried in this order, each once, when no object runs under the application's own ProgID.
inline constexpr std::string_view kCompatibleCadProgIds[] = {
    "ZWCAD.Application", "GCAD.Application", "BricscadApp.AcadApplication"};
inline constexpr std::string_view kCompatibleSpreadsheetProgIds[] = {"KET.Application",
                                                                     "ET.Application"};
inline constexpr std::string_view kCompatibleWordProcessorProgIds[] = {"KWPS.Application",
                                                                       "WPS.Application"};

// Whether `progId` is `base` itself or a version of it ("AutoCAD.Application.16"), in any
// letter case.
bool isOwnProgIdOf(std::string_view progId, std::string_view base);

// The own ProgID of the application `progId` reaches: "AutoCAD.Application" for
// "AutoCAD.Application.16" and for "ZWCAD.Application", in any letter case. Empty for a ProgID
// of none of the three.
std::string_view applicationProgIdOf(std::string_view progId);

}  // namespace gw
