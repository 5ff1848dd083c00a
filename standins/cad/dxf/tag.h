// One DXF tag: a group code and its value, kept as the file held them so that an untouched
// tag is written back byte for byte (padding, number text and line ends included).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gw::cad::dxf {

// How a line ended in the file. `None` is the last line of a file without a final line
// break; `AsDocument` is a line we made, ended as the rest of the document is.
enum class LineEnd : std::uint8_t { Lf, CrLf, None, AsDocument };

class Tag {
 public:
  Tag() = default;
  // A new tag; its code is right-aligned in three columns as the CAD program writes it.
  // Throws std::invalid_argument when the value holds a line break.
  Tag(int code, std::string_view value);
  // New number tags: doubles as %.15g, integers padded as the CAD program pads them.
  static Tag number(int code, double value);
  static Tag integer(int code, std::int64_t value);
  // A tag exactly as a file held it.
  static Tag fromFile(int code, std::string_view codeLine, LineEnd codeEnd, std::string_view value,
                      LineEnd valueEnd);

  int code() const { return code_; }
  std::string_view codeLine() const { return std::string_view(text_).substr(0, split_); }
  std::string_view value() const { return std::string_view(text_).substr(split_); }
  // The value without the blanks around it, as names and numbers are compared.
  std::string_view trimmed() const;
  LineEnd codeEnd() const { return codeEnd_; }
  LineEnd valueEnd() const { return valueEnd_; }
  // True for tags made or changed since the file was read.
  bool dirty() const { return dirty_; }

  bool is(int code, std::string_view trimmedValue) const {
    return code_ == code && trimmed() == trimmedValue;
  }
  std::optional<double> toDouble() const;
  std::optional<std::int64_t> toInteger() const;

  // Replace the value (bytes in the file's encoding); the code line and line ends stay.
  void setValue(std::string_view bytes);
  void setDouble(double value);
  void setInteger(std::int64_t value);

  bool operator==(const Tag&) const = default;

 private:
  std::string text_;  // the code line, then the value
  std::uint32_t split_ = 0;
  std::int16_t code_ = 0;
  LineEnd codeEnd_ = LineEnd::AsDocument;
  LineEnd valueEnd_ = LineEnd::AsDocument;
  bool dirty_ = true;
};

// %.15g; throws std::invalid_argument for infinity and NaN, which no reader accepts.
std::string formatDouble(double value);
// Right-aligned in the width the CAD program uses for this code's kind.
std::string formatInteger(int code, std::int64_t value);
// Blanks (space, tab) around a value.
std::string_view trimBlanks(std::string_view text);
// Whether a value holds a CR or LF, which would split its line in the file.
bool holdsLineBreak(std::string_view value);
// Numbers as values hold them: blanks around, an optional sign; nothing for anything else.
std::optional<double> parseDouble(std::string_view text);
std::optional<std::int64_t> parseInteger(std::string_view text);

}  // namespace gw::cad::dxf
