#include "tools/take_in/embed_source.h"

#include <cstdio>

namespace gw::take_in {

namespace {

// A C++ string literal of `text`, every byte outside printable ASCII as an octal escape.
std::string literal(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte >= 0x7F || c == '?') {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\%03o", byte);
      out += escape;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

}  // namespace

std::string embedSource(std::string_view origin, std::string_view anyFile,
                        std::span<const std::uint8_t> data) {
  std::string out;
  out +=
      "// Generated at build time by gw_take_in from " + std::string(origin) + ". Do not edit.\n";
  out += "#include \"codecs/manual/manual_data.h\"\n\n";
  out += "namespace gw::manual::generated {\n\nnamespace {\n\n";
  out += "const std::uint8_t kData[] = {";
  for (std::size_t i = 0; i < data.size(); ++i) {
    out += i % 16 == 0 ? "\n   " : "";
    char hex[8];
    std::snprintf(hex, sizeof hex, " 0x%02X,", data[i]);
    out += hex;
  }
  if (data.empty()) out += "0";  // an array needs one element; anyFileData() then has none
  out += "\n};\n\n}  // namespace\n\n";
  out += "std::string_view anyFile() { return " + literal(anyFile) + "; }\n\n";
  out += "std::span<const std::uint8_t> anyFileData() {\n";
  out += "  return std::span<const std::uint8_t>(kData, " + std::to_string(data.size()) + ");\n}\n";
  out += "\n}  // namespace gw::manual::generated\n";
  return out;
}

}  // namespace gw::take_in
