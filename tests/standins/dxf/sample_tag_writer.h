// Writes the tags of a sample drawing the way the CAD program lays them out: codes right-aligned
// in three columns, LF or CRLF line ends, strings in the version's encoding.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "platform/codepage936.h"
#include "platform/text.h"
#include "standins/cad/dxf/version.h"

namespace gw::cad::dxf::test {

class SampleTagWriter {
 public:
  SampleTagWriter(Version v, bool crlf) : v_(v), end_(crlf ? "\r\n" : "\n") {}

  Version version() const { return v_; }
  bool modern() const { return v_ >= Version::R13; }

  void tag(int code, std::string_view value) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%3d", code);
    raw(buf, value);
  }
  // A tag whose code line is written as given (odd padding).
  void raw(std::string_view codeLine, std::string_view value) {
    out_ += codeLine;
    out_ += end_;
    out_ += value;
    out_ += end_;
  }
  // A tag only R13 and later files have (owners, subclass markers).
  void modernTag(int code, std::string_view value) {
    if (modern()) tag(code, value);
  }
  std::string text(std::u16string_view s) const {
    return v_ >= Version::R2007 ? utf16ToUtf8(s) : toCp936(s);
  }
  std::string take() { return std::move(out_); }

 private:
  Version v_;
  std::string_view end_;
  std::string out_;
};

}  // namespace gw::cad::dxf::test
