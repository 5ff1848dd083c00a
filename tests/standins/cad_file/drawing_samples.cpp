/*
 * Builds the sample drawing as DXF text, tag by tag, through the sample tag writer, and reads
 * saved bytes back as records so that tests can compare them. sampleDrawing writes the sections in
 * file order: header, CLASSES for modern versions, tables, blocks, entities, then OBJECTS for
 * modern versions. The parts guarded by w.modern() appear only in the versions the writer calls
 * modern. rawTags splits bytes into code and value line pairs, and forEachRecord groups those
 * pairs into records that begin at each code 0. recordsByHandle and rawRecordsByHandle key those
 * records by handle, and tagChanges compares the tags of two records. ScratchDir gives each test a
 * temporary directory.
 */
#include "drawing_samples.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

#include "standins/cad/dxf/tag.h"
#include "tests/standins/dxf/sample_tag_writer.h"

namespace gw::cad::file::test {

namespace {

using Writer = dxf::test::SampleTagWriter;

// $HANDSEED is D0, which lies above every handle the sample gives out: the highest is C0, on the
// paper-space line.
void header(Writer& w, Version v) {
  w.tag(0, "SECTION");
  w.tag(2, "HEADER");
  w.tag(9, "$ACADVER");
  w.tag(1, dxf::acadVerOf(v));
  w.tag(9, "$DWGCODEPAGE");
  w.tag(3, "ANSI_936");
  w.tag(9, "$TEXTSTYLE");
  w.tag(7, "Notes");
  w.tag(9, "$TEXTSIZE");
  w.tag(40, "3.0");
  if (!w.modern()) {
    w.tag(9, "$HANDLING");
    // In R12 files, handles are present only when $HANDLING is 1, so the flag follows the writer's
    // handles option.
    w.tag(70, w.handles() ? "     1" : "     0");
  }
  if (w.handles()) {
    w.tag(9, "$HANDSEED");
    w.tag(5, "D0");
  }
  w.tag(0, "ENDSEC");
}

// Writes two layers, 0 and Walls, and two text styles, Standard and Notes, with the header's
// current style Notes using the font romans.shx.
void tables(Writer& w) {
  w.tag(0, "SECTION");
  w.tag(2, "TABLES");
  w.tableHead("LAYER", "2", "     2");
  w.layer("10", "0");
  w.layer("11", "Walls");
  w.tag(0, "ENDTAB");
  w.tableHead("STYLE", "3", "     2");
  for (auto [h, name, font] :
       {std::tuple{"12", "Standard", "txt"}, std::tuple{"13", "Notes", "romans.shx"}}) {
    w.tag(0, "STYLE");
    w.handle(h);
    w.modernTag(330, "3");
    w.modernTag(100, "AcDbSymbolTableRecord");
    w.modernTag(100, "AcDbTextStyleTableRecord");
    w.tag(2, name);
    w.tag(70, "     0");
    w.tag(40, "0.0");
    w.tag(41, "1.0");
    w.tag(50, "0.0");
    w.tag(71, "     0");
    w.tag(42, "2.5");
    w.tag(3, font);
    w.tag(4, "");
  }
  w.tag(0, "ENDTAB");
  // The block records' handles are owners that appear below: 1E owns the entities of block B1, 1B
  // owns the paper-space LINE C0, and 1F is the owner written on TEXT 71.
  w.blockRecords({{"1F", "*Model_Space"}, {"1B", "*Paper_Space"}, {"1E", "B1"}});
  w.tag(0, "ENDSEC");
}

// Flag 70 = 2 marks B1 as a block with attribute definitions, and its one ATTDEF carries TAG,
// which the INSERT's ATTRIB fills.
void blocks(Writer& w) {
  w.tag(0, "SECTION");
  w.tag(2, "BLOCKS");
  w.entity("BLOCK", "20", "1E");
  w.tag(8, "0");
  w.modernTag(100, "AcDbBlockBegin");
  w.tag(2, "B1");
  w.tag(70, "     2");
  w.tag(10, "0.0");
  w.tag(20, "0.0");
  w.tag(30, "0.0");
  w.tag(3, "B1");
  w.entity("ATTDEF", "22", "1E");
  w.tag(8, "0");
  w.modernTag(100, "AcDbText");
  w.tag(10, "0.0");
  w.tag(20, "0.0");
  w.tag(30, "0.0");
  w.tag(40, "2.5");
  w.tag(1, "");
  w.modernTag(100, "AcDbAttributeDefinition");
  w.tag(3, "Tag?");
  w.tag(2, "TAG");
  w.tag(70, "     0");
  w.entity("ENDBLK", "21", "1E");
  w.tag(8, "0");
  w.modernTag(100, "AcDbBlockEnd");
  w.tag(0, "ENDSEC");
}

// An old-style POLYLINE 50 with VERTEX records 51 to 53 and a SEQEND 54, each of them naming 50 as
// the record it belongs to.
void polyline(Writer& w) {
  w.entity("POLYLINE", "50");
  w.tag(8, "0");
  w.modernTag(100, "AcDb2dPolyline");
  w.tag(66, "     1");
  w.tag(10, "0.0");
  w.tag(20, "0.0");
  w.tag(30, "0.0");
  w.tag(40, "0.1");  // the default widths of vertices without their own
  w.tag(41, "0.1");
  w.tag(70, "     0");
  struct V {
    const char* h;
    const char* x;
    const char* y;
    const char* width;
  };
  // Vertex 51 has widths of its own (0.5), vertex 53 writes explicit zeros, and vertex 52 has
  // none, so it uses the header's 0.1. A constant-width edit therefore adds 40 and 41 to 52 but
  // rewrites them on 51 and 53.
  for (V v : {V{"51", "0.0", "0.0", "0.5"}, V{"52", "10.0", "0.0", nullptr},
              V{"53", "10.0", "5.0", "0.0"}}) {
    w.entity("VERTEX", v.h, "50");
    w.tag(8, "0");
    w.modernTag(100, "AcDbVertex");
    w.modernTag(100, "AcDb2dVertex");
    w.tag(10, v.x);
    w.tag(20, v.y);
    w.tag(30, "0.0");
    if (v.width) {
      w.tag(40, v.width);
      w.tag(41, v.width);
    }
    w.tag(70, "     0");
  }
  w.entity("SEQEND", "54", "50");
  w.tag(8, "0");
}

// One left-aligned TEXT (70) and one centred TEXT (71) on layer Walls, the second with a width
// factor of 0.8 and the Chinese string in the file's code page.
void texts(Writer& w) {
  w.entity("TEXT", "70");
  w.tag(8, "0");
  w.modernTag(100, "AcDbText");
  w.tag(10, "5.0");
  w.tag(20, "5.0");
  w.tag(30, "0.0");
  w.tag(40, "2.5");
  w.tag(1, "Hello");
  w.tag(7, "Notes");
  w.modernTag(100, "AcDbText");

  // Written tag by tag rather than through entity(), so that in modern versions it can carry an
  // ACAD_REACTORS group pointing at dictionary C and an explicit owner, 1F.
  w.tag(0, "TEXT");
  w.handle("71");
  if (w.modern()) {
    w.tag(102, "{ACAD_REACTORS");
    w.tag(330, "C");
    w.tag(102, "}");
    w.tag(330, "1F");
    w.tag(100, "AcDbEntity");
  }
  w.tag(8, "Walls");
  w.modernTag(100, "AcDbText");
  w.tag(10, "16.3");  // where a program with real font metrics put the start
  w.tag(20, "5.0");
  w.tag(30, "0.0");
  w.tag(40, "2.5");
  w.tag(1, w.text(kChinese));
  w.tag(41, "0.8");
  w.tag(7, "Notes");
  // In DXF, 72 = 1 centres the text horizontally on the alignment point (11, 21), and 73 = 0 keeps
  // it on the baseline.
  w.tag(72, "     1");
  w.tag(11, "20.0");
  w.tag(21, "5.0");
  w.tag(31, "0.0");
  w.modernTag(100, "AcDbText");
  w.tag(73, "     0");
}

// Attachment 5 puts the middle centre of the frame at (40, 40). The contents are split the way DXF
// splits long MTEXT strings: a 250-character chunk under code 3, then the rest under code 1. The
// extended data of application ACAD is there to be carried through unchanged.
void mtext(Writer& w) {
  w.entity("MTEXT", "80");
  w.tag(8, "0");
  w.tag(100, "AcDbMText");
  w.tag(10, "40.0");
  w.tag(20, "40.0");
  w.tag(30, "0.0");
  w.tag(40, "3.5");
  w.tag(41, "30.0");
  w.tag(71, "     5");
  w.tag(72, "     1");
  w.tag(3, std::string(250, 'a'));
  w.tag(1, "{\\H0.7x;b}\\P" + w.text(kChinese));
  w.tag(7, "Standard");
  w.tag(1001, "ACAD");
  w.tag(1000, "kept");
}

// Entities the drawing does not interpret: a CIRCLE, an INSERT of B1 with its ATTRIB and SEQEND,
// an XLINE in modern versions only, and a LINE in paper space (67 = 1, owned by 1B).
void others(Writer& w) {
  w.entity("CIRCLE", "90");
  w.tag(8, "0");
  w.modernTag(100, "AcDbCircle");
  w.tag(10, "60.0");
  w.tag(20, "0.0");
  w.tag(30, "0.0");
  w.tag(40, "5.0");

  w.entity("INSERT", "A0");
  w.tag(8, "0");
  w.modernTag(100, "AcDbBlockReference");
  w.tag(66, "     1");
  w.tag(2, "B1");
  w.tag(10, "70.0");
  w.tag(20, "0.0");
  w.tag(30, "0.0");
  w.entity("ATTRIB", "A1", "A0");
  w.tag(8, "0");
  w.modernTag(100, "AcDbText");
  w.tag(10, "70.0");
  w.tag(20, "0.0");
  w.tag(30, "0.0");
  w.tag(40, "2.5");
  w.tag(1, "value");
  w.modernTag(100, "AcDbAttribute");
  w.tag(2, "TAG");
  w.tag(70, "     0");
  w.entity("SEQEND", "A2", "A0");
  w.tag(8, "0");

  if (w.modern()) {
    w.entity("XLINE", "B0");
    w.tag(8, "0");
    w.tag(100, "AcDbXline");
    w.tag(10, "0.0");
    w.tag(20, "0.0");
    w.tag(30, "0.0");
    w.tag(11, "1.0");
    w.tag(21, "0.0");
    w.tag(31, "0.0");
  }

  w.entity("LINE", "C0", "1B");
  w.tag(67, "     1");
  w.tag(8, "0");
  w.modernTag(100, "AcDbLine");
  w.tag(10, "0.0");
  w.tag(20, "0.0");
  w.tag(30, "0.0");
  w.tag(11, "100.0");
  w.tag(21, "0.0");
  w.tag(31, "0.0");
}

void entities(Writer& w) {
  w.tag(0, "SECTION");
  w.tag(2, "ENTITIES");
  w.entity("LINE", "40");
  w.tag(8, "Walls");
  w.tag(62, "     3");
  w.modernTag(100, "AcDbLine");
  w.tag(10, "1.0");
  w.tag(20, "2");
  w.tag(30, "0.0");
  w.tag(11, "11.0");
  w.tag(21, "  2.0  ");
  w.tag(31, "0.0");
  polyline(w);
  if (w.modern()) {
    // The lightweight polyline is closed (70 = 1) and has a constant width of 0.2, and only its
    // second vertex has widths of its own (0.3 and 0.4). The third vertex gets none, so a width
    // set on it adds tags after its 20.
    w.entity("LWPOLYLINE", "60");
    w.tag(8, "0");
    w.tag(100, "AcDbPolyline");
    w.tag(90, "        3");
    w.tag(70, "     1");
    w.tag(43, "0.2");
    w.tag(10, "20.0");
    w.tag(20, "0.0");
    w.tag(10, "30.0");
    w.tag(20, "0.0");
    w.tag(40, "0.3");
    w.tag(41, "0.4");
    w.tag(10, "30.0");
    w.tag(20, "10.0");
  }
  texts(w);
  if (w.modern()) mtext(w);
  others(w);
  w.tag(0, "ENDSEC");
}

}  // namespace

std::string sampleDrawing(Version v, SampleOptions options) {
  Writer w(v, options.crlf, options.handles);
  w.tag(999, "drawing-file test sample");
  header(w, v);
  if (w.modern()) {
    w.tag(0, "SECTION");
    w.tag(2, "CLASSES");
    w.tag(0, "ENDSEC");
  }
  tables(w);
  blocks(w);
  entities(w);
  if (w.modern()) {
    w.tag(0, "SECTION");
    w.tag(2, "OBJECTS");
    w.tag(0, "DICTIONARY");
    w.tag(5, "C");
    w.tag(330, "0");
    w.tag(100, "AcDbDictionary");
    w.tag(0, "ENDSEC");
  }
  w.tag(0, "EOF");
  return w.take();
}

// Reads in binary mode, so CRLF line ends reach the caller unchanged.
std::string readBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

namespace {

// begin and end are byte offsets that cover the code line and the value line together, including
// their line ends.
struct RawTag {
  int code;
  std::string value;       // trimmed
  std::size_t begin, end;  // bytes of both lines
};

// Each tag takes two lines, with one trailing CR stripped from each, so CRLF and LF files give the
// same tags. A code that is not an integer becomes -1, and a last line without a partner gives an
// empty value.
std::vector<RawTag> rawTags(std::string_view bytes) {
  std::vector<RawTag> tags;
  std::size_t at = 0;
  auto line = [&](std::string_view& out) {
    std::size_t nl = bytes.find('\n', at);
    std::size_t stop = nl == std::string_view::npos ? bytes.size() : nl;
    out = bytes.substr(at, stop - at);
    if (!out.empty() && out.back() == '\r') out.remove_suffix(1);
    at = nl == std::string_view::npos ? bytes.size() : nl + 1;
  };
  while (at < bytes.size()) {
    std::size_t begin = at;
    std::string_view code, value;
    line(code);
    line(value);
    tags.push_back({static_cast<int>(dxf::parseInteger(code).value_or(-1)),
                    std::string(dxf::trimBlanks(value)), begin, at});
  }
  return tags;
}

// A record runs from a code-0 tag up to the next code-0 tag. Tags before the first code 0, such as
// the 999 comment, form a group with no handle.
template <typename Fn>
void forEachRecord(std::string_view bytes, Fn fn) {
  std::vector<RawTag> tags = rawTags(bytes);
  bool inHeader = false;
  for (std::size_t i = 0; i < tags.size();) {
    std::size_t j = i + 1;
    while (j < tags.size() && tags[j].code != 0) ++j;
    // Header variables are skipped because $HANDSEED is written under code 5, which would
    // otherwise make the header look like a record with handle D0. The flag changes only at the
    // next SECTION, so the header's ENDSEC is skipped as well.
    if (tags[i].code == 0 && tags[i].value == "SECTION" && i + 1 < tags.size())
      inHeader = tags[i + 1].value == "HEADER";
    if (!inHeader) fn(tags, i, j);
    i = j;
  }
}

// In DXF, DIMSTYLE records carry their handle under code 105 and all others under code 5. The
// result is empty when the record has neither.
std::string handleOf(const std::vector<RawTag>& tags, std::size_t i, std::size_t j) {
  const int code = tags[i].value == "DIMSTYLE" ? 105 : 5;
  for (std::size_t k = i + 1; k < j; ++k) {
    if (tags[k].code == code) return tags[k].value;
  }
  return {};
}

}  // namespace

// If two records share a handle, the second one's tags are appended to the first one's.
std::map<std::string, Tags> recordsByHandle(std::string_view bytes) {
  std::map<std::string, Tags> out;
  forEachRecord(bytes, [&](const std::vector<RawTag>& tags, std::size_t i, std::size_t j) {
    std::string h = handleOf(tags, i, j);
    if (h.empty()) return;
    Tags& record = out[h];
    for (std::size_t k = i; k < j; ++k) record.emplace_back(tags[k].code, tags[k].value);
  });
  return out;
}

// Each record's bytes run from the start of its code-0 line to the end of its last value line,
// line ends included. A later record with the same handle replaces an earlier one.
std::map<std::string, std::string> rawRecordsByHandle(std::string_view bytes) {
  std::map<std::string, std::string> out;
  forEachRecord(bytes, [&](const std::vector<RawTag>& tags, std::size_t i, std::size_t j) {
    std::string h = handleOf(tags, i, j);
    if (!h.empty())
      out[h] = std::string(bytes.substr(tags[i].begin, tags[j - 1].end - tags[i].begin));
  });
  return out;
}

std::vector<std::string> tagChanges(const Tags& before, const Tags& after) {
  // Longest common subsequence; the records compared are small.
  const std::size_t n = before.size(), m = after.size();
  // lcs[i][j] is the length of the longest common subsequence of before[i..] and after[j..],
  // filled from the ends backwards.
  std::vector<std::vector<std::size_t>> lcs(n + 1, std::vector<std::size_t>(m + 1, 0));
  for (std::size_t i = n; i-- > 0;)
    for (std::size_t j = m; j-- > 0;)
      lcs[i][j] =
          before[i] == after[j] ? lcs[i + 1][j + 1] + 1 : std::max(lcs[i + 1][j], lcs[i][j + 1]);
  auto show = [](const std::pair<int, std::string>& t) {
    return std::to_string(t.first) + "=" + t.second;
  };
  std::vector<std::string> changes;
  Tags gone, added;  // of the run of differences at hand
  // Reports one run of differences. An added tag whose code also went in the same run counts as a
  // replacement, shown as "code=value"; the other added tags are shown with "+" and the gone tags
  // with "-". For example, before {(70,"0")} and after {(70,"1")} give one run with 70=1 added and
  // 70=0 gone, so the result is the single entry "70=1".
  auto flush = [&] {
    for (const auto& t : added) {
      // A value replaced: the same code went in the same run.
      auto same =
          std::find_if(gone.begin(), gone.end(), [&](const auto& g) { return g.first == t.first; });
      if (same != gone.end()) {
        gone.erase(same);
        changes.push_back(show(t));
      } else {
        changes.push_back(std::string(1, '+').append(show(t)));
      }
    }
    for (const auto& t : gone) changes.push_back(std::string(1, '-').append(show(t)));
    gone.clear();
    added.clear();
  };
  std::size_t i = 0, j = 0;
  // Equal tags close the current run. Otherwise the walk takes from after whenever skipping
  // after[j] keeps the common subsequence as long, so on ties additions are collected before
  // removals.
  while (i < n || j < m) {
    if (i < n && j < m && before[i] == after[j]) {
      flush();
      ++i;
      ++j;
    } else if (j < m && (i == n || lcs[i][j + 1] >= lcs[i + 1][j])) {
      added.push_back(after[j++]);
    } else {
      gone.push_back(before[i++]);
    }
  }
  flush();
  return changes;
}

// The process id keeps directories from separate processes apart, and the static counter keeps
// those made within one process apart.
ScratchDir::ScratchDir() {
  static int counter = 0;
  dir_ = std::filesystem::temp_directory_path() /
         ("gw_cad_file_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
  std::filesystem::create_directories(dir_);
}

// Uses the error_code overload so that a failed removal does not throw from the destructor.
ScratchDir::~ScratchDir() {
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
}

}  // namespace gw::cad::file::test
