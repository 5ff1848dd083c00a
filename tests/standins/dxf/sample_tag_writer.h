// Writes the tags of a sample drawing the way the CAD program lays them out: codes right-aligned
// in three columns, LF or CRLF line ends, strings in the version's encoding.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

#include "platform/codepage936.h"
#include "platform/text.h"
#include "standins/cad/dxf/version.h"

namespace gw::cad::dxf::test {

class SampleTagWriter {
 public:
  // `handles`: whether an R12 file gives its records handles (R13 on always does).
  SampleTagWriter(Version v, bool crlf, bool handles = true)
      : v_(v), end_(crlf ? "\r\n" : "\n"), handles_(handles || modern()) {}

  Version version() const { return v_; }
  bool modern() const { return v_ >= Version::R13; }
  bool handles() const { return handles_; }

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
  // A record's handle, where the file has handles.
  void handle(std::string_view h) {
    if (handles_) tag(5, h);
  }
  // Type, handle, owner and the AcDbEntity marker of an entity.
  void entity(std::string_view type, std::string_view h, std::string_view owner = "1F") {
    tag(0, type);
    handle(h);
    modernTag(330, owner);
    modernTag(100, "AcDbEntity");
  }
  // The head of a symbol table owned by the drawing; `count` as its 70 line reads.
  void tableHead(std::string_view name, std::string_view h, std::string_view count) {
    tag(0, "TABLE");
    tag(2, name);
    handle(h);
    modernTag(330, "0");
    modernTag(100, "AcDbSymbolTable");
    tag(70, count);
  }
  // A LAYER record in the table of handle "2", continuous and white.
  void layer(std::string_view h, std::string_view name) {
    tag(0, "LAYER");
    handle(h);
    modernTag(330, "2");
    modernTag(100, "AcDbSymbolTableRecord");
    modernTag(100, "AcDbLayerTableRecord");
    tag(2, name);
    tag(70, "     0");
    tag(62, "     7");
    tag(6, "CONTINUOUS");
  }
  // The BLOCK_RECORD table (handle "1", R13 on only) with the model space, the paper space and
  // one block, as (handle, name) pairs.
  void blockRecords(std::initializer_list<std::pair<const char*, const char*>> records) {
    if (!modern()) return;
    tableHead("BLOCK_RECORD", "1", "     3");
    for (auto [h, name] : records) {
      tag(0, "BLOCK_RECORD");
      tag(5, h);
      tag(330, "1");
      tag(100, "AcDbSymbolTableRecord");
      tag(100, "AcDbBlockTableRecord");
      tag(2, name);
    }
    tag(0, "ENDTAB");
  }

  std::string text(std::u16string_view s) const {
    return v_ >= Version::R2007 ? utf16ToUtf8(s) : toCp936(s);
  }
  std::string take() { return std::move(out_); }

 private:
  Version v_;
  std::string_view end_;
  bool handles_;
  std::string out_;
};

}  // namespace gw::cad::dxf::test
