// DXF versions by their $ACADVER code.
#pragma once

#include <string_view>

namespace gw::cad::dxf {

enum class Version : int {
  R12 = 1009,  // and every earlier release
  R13 = 1012,
  R14 = 1014,
  R2000 = 1015,
  R2004 = 1018,
  R2007 = 1021,
  R2010 = 1024,
  R2013 = 1027,
  R2018 = 1032,  // and every later release
};

// "AC1015" -> R2000. Codes between known ones take the release below them; an unreadable or
// missing code is R12, as a file without a HEADER section is.
Version versionFromAcadVer(std::string_view acadVer);
std::string_view acadVerOf(Version version);
std::string_view releaseName(Version version);  // "R2000"

// Handles are part of every record from R13 on.
inline bool handlesRequired(Version v) {
  return v >= Version::R13;
}
// Subclass markers (100), owners (330) and the BLOCK_RECORD table exist from R13 on.
inline bool hasSubclassMarkers(Version v) {
  return v >= Version::R13;
}
// Strings are UTF-8 from R2007 on, before that bytes of $DWGCODEPAGE.
inline bool storesUtf8(Version v) {
  return v >= Version::R2007;
}

}  // namespace gw::cad::dxf
