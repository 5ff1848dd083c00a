// The error a damaged or foreign DXF file raises: it names the file and, where there is one,
// the line at fault.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace gw::cad::dxf {

class DxfError : public std::runtime_error {
 public:
  // `line` 0 means the fault belongs to the file as a whole.
  DxfError(std::string_view source, std::size_t line, std::string_view what);

  const std::string& source() const { return source_; }
  std::size_t line() const { return line_; }

 private:
  std::string source_;
  std::size_t line_;
};

// Shows a piece of untrusted text in a message: at most a few dozen characters, with control
// and non-ASCII bytes as \xNN.
std::string quoteForMessage(std::string_view text);

}  // namespace gw::cad::dxf
