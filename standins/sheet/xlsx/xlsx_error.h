// The error a damaged or foreign workbook file raises: it names the file, the part of the
// package at fault when there is one, and what is wrong.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace gw::sheet::xlsx {

class XlsxError : public std::runtime_error {
 public:
  // An empty `part` means the fault belongs to the file as a whole.
  XlsxError(std::string_view file, std::string_view part, std::string_view what);

  const std::string& file() const { return file_; }
  const std::string& part() const { return part_; }

 private:
  std::string file_;
  std::string part_;
};

// Where in a file a reader is: enough to name the place in an error.
struct PartContext {
  std::string file;
  std::string part;
  [[noreturn]] void fail(std::string_view what) const;
};

// Shows a piece of untrusted text in a message: at most a few dozen characters, with control
// bytes as \xNN.
std::string quoteForMessage(std::string_view text);

}  // namespace gw::sheet::xlsx
