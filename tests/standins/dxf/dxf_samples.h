// Small drawings for the DXF tests, written the way files of each version look: padded and
// unpadded codes, number texts no formatter would produce, comments, application groups,
// extended data, a thumbnail, and (from R2013) a section this reader does not know.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "standins/cad/dxf/version.h"

namespace gw::cad::dxf {

// Test names and messages show versions by release.
inline void PrintTo(Version version, std::ostream* os) {
  *os << releaseName(version);
}

}  // namespace gw::cad::dxf

namespace gw::cad::dxf::test {

// The Chinese text the samples hold in TEXT, MTEXT and a layer name.
inline constexpr std::u16string_view kSampleChinese = u"表格文字";

std::string sampleDrawing(Version version, bool crlf = false);

// Joins "code\nvalue\n" pairs given as alternating lines; the test's own tiny files.
std::string lines(std::initializer_list<std::string_view> items, std::string_view end = "\n");

}  // namespace gw::cad::dxf::test
