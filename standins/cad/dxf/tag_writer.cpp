/*
 * Collects lines in a string buffer and hands it to the sink once it reaches 64 KiB, on flush() or
 * at destruction. A line written without a break sets pendingBreak_, and whatever is written next
 * first gets the document's line ending, so only a line at the very end stays unterminated.
 */
#include "standins/cad/dxf/tag_writer.h"

namespace gw::cad::dxf {

TagWriter::TagWriter(ByteSink& sink, LineEnd documentLineEnd)
    : sink_(sink), documentEnd_(documentLineEnd == LineEnd::CrLf ? "\r\n" : "\n") {
  buffer_.reserve(kBufferSize);
}

TagWriter::~TagWriter() {
  try {
    flush();
  } catch (...) {
    // The owner flushes explicitly to learn of errors; a destructor must not throw.
  }
}

void TagWriter::endPendingLine() {
  if (pendingBreak_) {
    buffer_.append(documentEnd_);
    pendingBreak_ = false;
  }
}

void TagWriter::line(std::string_view text, LineEnd end) {
  endPendingLine();
  buffer_.append(text);
  switch (end) {
    case LineEnd::Lf:
      buffer_.push_back('\n');
      break;
    case LineEnd::CrLf:
      buffer_.append("\r\n");
      break;
    case LineEnd::AsDocument:
      buffer_.append(documentEnd_);
      break;
    case LineEnd::None:
      pendingBreak_ = true;
      break;
  }
  if (buffer_.size() >= kBufferSize) flush();
}

void TagWriter::write(const Tag& tag) {
  line(tag.codeLine(), tag.codeEnd());
  line(tag.value(), tag.valueEnd());
}

void TagWriter::writeRaw(std::string_view bytes) {
  if (bytes.empty()) return;
  endPendingLine();
  buffer_.append(bytes);
  if (buffer_.size() >= kBufferSize) flush();
}

void TagWriter::flush() {
  // An empty buffer never reaches the sink.
  if (buffer_.empty()) return;
  sink_.write(buffer_);
  buffer_.clear();
}

}  // namespace gw::cad::dxf
