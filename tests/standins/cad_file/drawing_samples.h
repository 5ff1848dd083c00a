// Small drawings for the drawing-file tests, written as files of each version look (padded
// and unpadded numbers, application groups, extended data), with one entity of each kind the
// drawing interprets, a few it does not, a paper-space entity, and a STYLE table whose
// current style cannot show Chinese.
#pragma once

#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "standins/cad/dxf/version.h"

namespace gw::cad::dxf {

inline void PrintTo(Version version, std::ostream* os) {
  *os << releaseName(version);
}

}  // namespace gw::cad::dxf

namespace gw::cad::file::test {

using dxf::Version;

// Handles of the sample's entities (R12 has no LWPOLYLINE and no MTEXT).
inline constexpr std::string_view kLine = "40";
inline constexpr std::string_view kPolyline = "50";
inline constexpr std::string_view kLightweight = "60";
inline constexpr std::string_view kLeftText = "70";
inline constexpr std::string_view kCentredText = "71";
inline constexpr std::string_view kMText = "80";
inline constexpr std::string_view kCircle = "90";
inline constexpr std::string_view kInsert = "A0";
inline constexpr std::string_view kXline = "B0";
inline constexpr std::string_view kPaperLine = "C0";
inline constexpr std::u16string_view kChinese = u"表格文字";

struct SampleOptions {
  bool crlf = false;
  bool handles = true;  // R12 only: $HANDLING 1 and handles on every record
};

std::string sampleDrawing(Version version, SampleOptions options = {});

// The bytes of a file.
std::string readBytes(const std::filesystem::path& path);
void writeBytes(const std::filesystem::path& path, std::string_view bytes);

// A file's records by handle (codes 5, and 105 in DIMSTYLE) as their tags: (code, value)
// with blanks trimmed. Records without a handle are left out.
using Tags = std::vector<std::pair<int, std::string>>;
std::map<std::string, Tags> recordsByHandle(std::string_view bytes);
// The raw bytes of each record with a handle, from its "0" line to the next.
std::map<std::string, std::string> rawRecordsByHandle(std::string_view bytes);

// The tags of `after` that differ from `before`, as a list of "code=value" for what was
// added or changed and "-code=value" for what went.
std::vector<std::string> tagChanges(const Tags& before, const Tags& after);

// A directory of its own under the system's temporary directory, removed on destruction.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  std::filesystem::path operator/(std::string_view name) const { return dir_ / name; }

 private:
  std::filesystem::path dir_;
};

}  // namespace gw::cad::file::test
