/*
 * Builds, reads and changes tags that keep their code line and value in one string. Tags made here
 * get their code text from writeCodeText; they are dirty and end their lines as the document does.
 * fromFile keeps the file's code line and line ends and marks the tag clean. split_ marks where
 * the value starts, so codeLine and value are views into text_ and setValue replaces only what
 * follows it. The free functions format numbers into fixed-size buffers and parse them back.
 */
#include "standins/cad/dxf/tag.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "standins/cad/dxf/group_code.h"
#include "standins/cad/dxf/number_text.h"
#include "standins/cad/dxf/tag_lines.h"

namespace gw::cad::dxf {

namespace {

void checkNoLineBreak(std::string_view value) {
  if (holdsLineBreak(value)) {
    throw std::invalid_argument("a DXF value cannot hold a line break");
  }
}

// split_ is 32 bits, so a longer code line would lose its length.
std::uint32_t checkedSplit(std::size_t codeLineSize) {
  if (codeLineSize > std::numeric_limits<std::uint32_t>::max()) {
    throw std::length_error("DXF code line too long");
  }
  return static_cast<std::uint32_t>(codeLineSize);
}

}  // namespace

namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

}  // namespace

// Plain loops: the set searches of string_view look each character up in the set with a
// library call, and these run on every code line and name compared.
std::string_view trimBlanks(std::string_view text) {
  // Only space and tab count as blanks. For "  12 \t", b stops at 2 and e at 4, giving "12".
  std::size_t b = 0, e = text.size();
  while (b < e && isBlank(text[b])) ++b;
  while (e > b && isBlank(text[e - 1])) --e;
  return text.substr(b, e - b);
}

bool holdsLineBreak(std::string_view value) {
  for (char c : value)
    if (c == '\r' || c == '\n') return true;
  return false;
}

namespace {

template <typename Number>
std::optional<Number> parseNumber(std::string_view text) {
  std::string_view s = trimBlanks(text);
  // from_chars takes a leading minus but not a plus, so a plus is dropped here and "+5" gives 5.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  Number v{};
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // Empty text, a number out of range, or anything after the number, as in "12abc", gives nothing
  // rather than part of a value.
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

}  // namespace

std::optional<double> parseDouble(std::string_view text) {
  return parseNumber<double>(text);
}

std::optional<std::int64_t> parseInteger(std::string_view text) {
  return parseNumber<std::int64_t>(text);
}

std::string formatDouble(double value) {
  // The check comes first because writeNumberText takes only finite values.
  if (!std::isfinite(value)) throw std::invalid_argument("a DXF number must be finite");
  char buf[kNumberTextRoom];
  return std::string(buf, writeNumberText(buf, value));
}

std::string formatInteger(int code, std::int64_t value) {
  char buf[kIntegerTextRoom];
  return std::string(buf, writeIntegerText(buf, code, value));
}

Tag::Tag(int code, std::string_view value) {
  if (code < kLowestGroupCode || code > kHighestGroupCode) {
    throw std::invalid_argument("no DXF group code " + std::to_string(code));
  }
  checkNoLineBreak(value);
  char codeText[kCodeTextRoom];
  // For code 8 the code text is "  8", so codeSize is 3.
  const std::size_t codeSize = static_cast<std::size_t>(writeCodeText(codeText, code) - codeText);
  text_.reserve(codeSize + value.size());
  text_.append(codeText, codeSize);
  // The value starts right after the code text.
  split_ = checkedSplit(codeSize);
  text_.append(value);
  code_ = static_cast<std::int16_t>(code);
}

Tag Tag::number(int code, double value) {
  return Tag(code, formatDouble(value));
}

Tag Tag::integer(int code, std::int64_t value) {
  return Tag(code, formatInteger(code, value));
}

Tag Tag::fromFile(int code, std::string_view codeLine, LineEnd codeEnd, std::string_view value,
                  LineEnd valueEnd) {
  Tag t;
  t.text_.reserve(codeLine.size() + value.size());
  t.text_.append(codeLine);
  t.text_.append(value);
  t.split_ = checkedSplit(codeLine.size());
  t.code_ = static_cast<std::int16_t>(code);
  t.codeEnd_ = codeEnd;
  t.valueEnd_ = valueEnd;
  // A read tag is clean so that it can be written back as it came; tags made any other way start
  // dirty.
  t.dirty_ = false;
  return t;
}

std::string_view Tag::trimmed() const {
  return trimBlanks(value());
}

std::optional<double> Tag::toDouble() const {
  return parseDouble(value());
}

std::optional<std::int64_t> Tag::toInteger() const {
  return parseInteger(value());
}

void Tag::setValue(std::string_view bytes) {
  checkNoLineBreak(bytes);
  // Only the value is replaced. With code line " 10" and value "1.5", setting "2.25" leaves " 10"
  // and the line ends as they were.
  text_.replace(split_, std::string::npos, bytes);
  dirty_ = true;
}

void Tag::setDouble(double value) {
  setValue(formatDouble(value));
}

void Tag::setInteger(std::int64_t value) {
  // The tag's own code picks the padding width.
  setValue(formatInteger(code_, value));
}

}  // namespace gw::cad::dxf
