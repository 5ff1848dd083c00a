/*
 * Maps $ACADVER codes such as "AC1015" to Version values and back, through one table ordered by
 * version number.
 */
#include "standins/cad/dxf/version.h"

#include <array>
#include <charconv>

#include "standins/cad/dxf/tag.h"

namespace gw::cad::dxf {

namespace {

struct VersionName {
  Version version;
  std::string_view acadVer;
  std::string_view release;
};

// Must stay in ascending order: versionFromAcadVer keeps the last entry not above the code.
constexpr std::array<VersionName, 9> kVersions{{
    {Version::R12, "AC1009", "R12"},
    {Version::R13, "AC1012", "R13"},
    {Version::R14, "AC1014", "R14"},
    {Version::R2000, "AC1015", "R2000"},
    {Version::R2004, "AC1018", "R2004"},
    {Version::R2007, "AC1021", "R2007"},
    {Version::R2010, "AC1024", "R2010"},
    {Version::R2013, "AC1027", "R2013"},
    {Version::R2018, "AC1032", "R2018"},
}};

}  // namespace

Version versionFromAcadVer(std::string_view acadVer) {
  std::string_view s = trimBlanks(acadVer);
  // "AC" matches in either case; shorter input or any other start gives R12.
  if (s.size() < 3 || (s[0] != 'A' && s[0] != 'a') || (s[1] != 'C' && s[1] != 'c')) {
    return Version::R12;
  }
  s.remove_prefix(2);
  int number = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), number);
  if (ec != std::errc() || end != s.data() + s.size()) return Version::R12;
  Version found = Version::R12;
  // Example: "AC1016" passes R2000 (1015) but not R2004 (1018), giving R2000; "AC1040" gives R2018
  // and "AC1006" stays R12.
  for (const VersionName& v : kVersions) {
    if (number >= static_cast<int>(v.version)) found = v.version;
  }
  return found;
}

std::string_view acadVerOf(Version version) {
  for (const VersionName& v : kVersions) {
    if (v.version == version) return v.acadVer;
  }
  // A Version value outside the table falls back to R12's code; releaseName does the same with
  // "R12".
  return "AC1009";
}

std::string_view releaseName(Version version) {
  for (const VersionName& v : kVersions) {
    if (v.version == version) return v.release;
  }
  return "R12";
}

}  // namespace gw::cad::dxf
