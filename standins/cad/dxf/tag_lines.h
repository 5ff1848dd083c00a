// How a tag we make is laid out in the file: its group code right-aligned in three columns on
// one line, its value on the next; a number as printf's "%.15g" writes it, an integer padded
// to the width the CAD program gives its code. Tag keeps a tag made this way, TagLines writes
// new tags straight into the bytes of a file being written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace gw::cad::dxf {

// Room the code line of a tag takes (a group code is at most 4 digits).
inline constexpr std::size_t kCodeTextRoom = 4;
// Room an integer value takes (a sign and 19 digits).
inline constexpr std::size_t kIntegerTextRoom = 24;

// The code right-aligned in three columns at `at`; the end of what was written.
char* writeCodeText(char* at, int code);
// `value` right-aligned in the width integerWidthOf(code) gives; the end of what was written.
char* writeIntegerText(char* at, int code, std::int64_t value);

// Appends new tags to `bytes`, each line ended as `crLf` says. The caller vouches that text
// values hold no line break (record types, layout constants, handles, texts encoded for the
// file and names read from a file's lines have none); numbers must be finite
// (std::invalid_argument). Tags are put together in a buffer and appended in pieces: call
// flush() when a record is done.
class TagLines {
 public:
  TagLines(std::string& bytes, bool crLf) : bytes_(bytes), crLf_(crLf) {}
  ~TagLines() { flush(); }
  TagLines(const TagLines&) = delete;
  TagLines& operator=(const TagLines&) = delete;

  void text(int code, std::string_view value);
  void number(int code, double value);
  void integer(int code, std::int64_t value);
  void flush();

 private:
  static constexpr std::size_t kLineEndRoom = 2;
  static constexpr std::size_t kCodeLineRoom = kCodeTextRoom + kLineEndRoom;

  // Where a tag with a value of up to `valueSize` bytes goes; the value fits the buffer.
  char* room(std::size_t valueSize);
  char* codeLine(char* at, int code) const { return lineEnded(writeCodeText(at, code)); }
  char* lineEnded(char* at) const;
  void done(const char* end) { used_ = static_cast<std::size_t>(end - pending_); }

  std::string& bytes_;
  bool crLf_;
  char pending_[1024];
  std::size_t used_ = 0;
};

}  // namespace gw::cad::dxf
