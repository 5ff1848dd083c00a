/*
 * Reads an ASCII DXF buffer as tags, each a group-code line followed by a value line. The
 * constructor rejects binary DXF and DWG input, sets a UTF-8 byte-order mark aside as the prefix
 * and notes how the first line ends. nextLines() then takes two lines per tag through takeLine,
 * which advances pos_ and the line count, so that errors, line() and offset() refer to the current
 * tag.
 */
#include "standins/cad/dxf/tag_reader.h"

#include <charconv>
#include <cstring>

#include "standins/cad/dxf/dxf_error.h"
#include "standins/cad/dxf/group_code.h"

namespace gw::cad::dxf {

namespace {

constexpr std::string_view kBinarySentinel = "AutoCAD Binary DXF";
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// True for eight or more bytes that start with "AC" and four digits and whose seventh byte is no
// line break; a text file whose whole first line is such a code is not taken for a drawing.
bool looksLikeDwg(std::string_view bytes) {
  // A DWG drawing opens with its version code, e.g. "AC1015", followed by binary data.
  if (bytes.size() < 8 || bytes.substr(0, 2) != "AC") return false;
  for (std::size_t i = 2; i < 6; ++i) {
    if (bytes[i] < '0' || bytes[i] > '9') return false;
  }
  return bytes[6] != '\r' && bytes[6] != '\n';
}

}  // namespace

TagReader::TagReader(std::string_view bytes, std::string_view source)
    : bytes_(bytes), source_(source) {
  if (bytes_.substr(0, kBinarySentinel.size()) == kBinarySentinel) {
    fail(0, "binary DXF; only ASCII DXF files can be read");
  }
  if (looksLikeDwg(bytes_)) fail(0, "a DWG drawing, not a DXF file");
  if (bytes_.substr(0, kUtf8Bom.size()) == kUtf8Bom) {
    prefix_ = bytes_.substr(0, kUtf8Bom.size());
    pos_ = kUtf8Bom.size();
  }
  // Only the first LF decides: a CR right before it means CRLF, and a buffer with no LF keeps the
  // default LF.
  const void* lf = std::memchr(bytes_.data() + pos_, '\n', bytes_.size() - pos_);
  if (lf != nullptr) {
    std::size_t at = static_cast<std::size_t>(static_cast<const char*>(lf) - bytes_.data());
    lineEnd_ = (at > pos_ && bytes_[at - 1] == '\r') ? LineEnd::CrLf : LineEnd::Lf;
  }
}

void TagReader::fail(std::size_t line, std::string_view what) const {
  throw DxfError(source_, line, what);
}

bool TagReader::takeLine(std::string_view& text, LineEnd& end) {
  if (pos_ >= bytes_.size()) return false;
  ++lineNo_;
  const char* begin = bytes_.data() + pos_;
  std::size_t left = bytes_.size() - pos_;
  const void* lf = std::memchr(begin, '\n', left);
  if (lf == nullptr) {
    text = std::string_view(begin, left);
    end = LineEnd::None;
    pos_ = bytes_.size();
    return true;
  }
  std::size_t len = static_cast<std::size_t>(static_cast<const char*>(lf) - begin);
  pos_ += len + 1;
  // Only a CR right before the LF is stripped; a lone CR elsewhere stays in the line's text.
  if (len > 0 && begin[len - 1] == '\r') {
    text = std::string_view(begin, len - 1);
    end = LineEnd::CrLf;
  } else {
    text = std::string_view(begin, len);
    end = LineEnd::Lf;
  }
  return true;
}

bool TagReader::next(Tag& tag) {
  TagLines lines;
  if (!nextLines(lines)) return false;
  tag = lines.toTag();
  return true;
}

bool TagReader::nextLines(TagLines& lines) {
  std::string_view& codeLine = lines.codeLine;
  LineEnd& codeEnd = lines.codeEnd;
  if (!takeLine(codeLine, codeEnd)) return false;
  // Set before parsing so that each failure below names the code line.
  tagLine_ = lineNo_;

  std::string_view digits = trimBlanks(codeLine);
  int code = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), code);
  if (digits.empty() || ec == std::errc::invalid_argument || end != digits.data() + digits.size()) {
    fail(tagLine_, "group code " + quoteForMessage(codeLine) + " is not an integer");
  }
  // For a number too large for int, from_chars still consumes every digit, so it passes the
  // integer check above and fails here.
  if (ec == std::errc::result_out_of_range || code < kLowestGroupCode || code > kHighestGroupCode) {
    fail(tagLine_, "group code " + quoteForMessage(digits) + " is out of range");
  }

  // Example: "  0\nSECTION" gives code 0 and value "SECTION" ending None; a code line at the very
  // end of the bytes has no value line and fails.
  if (codeEnd == LineEnd::None || !takeLine(lines.value, lines.valueEnd)) {
    fail(tagLine_, "group code " + std::to_string(code) +
                       " has no value line (the file ends; is it truncated?)");
  }
  lines.code = code;
  return true;
}

}  // namespace gw::cad::dxf
