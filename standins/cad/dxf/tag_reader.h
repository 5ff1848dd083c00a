// Splits the bytes of an ASCII DXF file into tags, one group-code line and one value line at
// a time, keeping every byte. Lines are split on raw bytes: a trail byte of a double-byte
// code page is never CR or LF.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "standins/cad/dxf/tag.h"

namespace gw::cad::dxf {

class TagReader {
 public:
  // `source` names the file in error messages. Throws DxfError for a binary DXF file or
  // a DWG drawing. A UTF-8 byte-order mark is set aside as the prefix.
  TagReader(std::string_view bytes, std::string_view source);

  // The next tag, or false at the end of the bytes. Throws DxfError when a group code is no
  // integer or out of range, or when a code has no value line.
  bool next(Tag& tag);

  // The next tag's lines as views into the bytes, checked as next() checks them.
  struct TagLines {
    int code = 0;
    std::string_view codeLine;
    LineEnd codeEnd = LineEnd::Lf;
    std::string_view value;
    LineEnd valueEnd = LineEnd::Lf;
    Tag toTag() const { return Tag::fromFile(code, codeLine, codeEnd, value, valueEnd); }
  };
  bool nextLines(TagLines& lines);

  // The line of the last tag's group code (1-based).
  std::size_t line() const { return tagLine_; }
  // Where the next tag starts in the bytes.
  std::size_t offset() const { return pos_; }
  // Bytes not read yet (what follows EOF).
  std::string_view rest() const { return bytes_.substr(pos_); }
  std::string_view prefix() const { return prefix_; }
  std::string_view source() const { return source_; }
  // How the file ends its lines, judged by its first line (LF when there is none).
  LineEnd lineEnd() const { return lineEnd_; }

  [[noreturn]] void fail(std::size_t line, std::string_view what) const;

 private:
  // Takes one line; false at the end of the bytes.
  bool takeLine(std::string_view& text, LineEnd& end);

  std::string_view bytes_;
  std::string source_;
  std::string_view prefix_;
  std::size_t pos_ = 0;
  std::size_t lineNo_ = 0;
  std::size_t tagLine_ = 0;
  LineEnd lineEnd_ = LineEnd::Lf;
};

}  // namespace gw::cad::dxf
