// Writes tags: each as its code line and value line, ended as the file ended them; lines we
// made end as the document's lines do.
#pragma once

#include <string>
#include <string_view>

#include "standins/cad/dxf/byte_sink.h"
#include "standins/cad/dxf/tag.h"

namespace gw::cad::dxf {

class TagWriter {
 public:
  TagWriter(ByteSink& sink, LineEnd documentLineEnd);
  ~TagWriter();  // flushes; call flush() first to see errors
  TagWriter(const TagWriter&) = delete;
  TagWriter& operator=(const TagWriter&) = delete;

  void write(const Tag& tag);
  void writeRaw(std::string_view bytes);
  // Lets `append` add whole lines, ended as the document's lines end, to what is written.
  template <typename Append>
  void writeLines(Append append) {
    endPendingLine();
    append(buffer_);
    if (buffer_.size() >= kBufferSize) flush();
  }
  void flush();

 private:
  static constexpr std::size_t kBufferSize = 1 << 16;

  void line(std::string_view text, LineEnd end);
  void endPendingLine();

  ByteSink& sink_;
  std::string buffer_;
  std::string_view documentEnd_;
  bool pendingBreak_ = false;  // a line without a line break was written and more follows
};

}  // namespace gw::cad::dxf
