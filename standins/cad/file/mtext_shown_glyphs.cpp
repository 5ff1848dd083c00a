#include "standins/cad/file/mtext_shown_glyphs.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "platform/text.h"
#include "standins/cad/glyph_advance.h"

namespace gw::cad::file {

namespace {

struct Format {
  double height = 0.0;
  double widthFactor = 1.0;
  RunAlign align = RunAlign::Baseline;
  bool underline = false;
  bool overline = false;
};

bool isHexDigit(char32_t c) {
  return hexDigitValue(c) >= 0;
}

// The value of a \H or \W code: absolute, or relative when it ends in 'x'; a value that is not
// a positive number changes nothing.
void applyScale(std::u32string_view value, double& target) {
  const bool relative = !value.empty() && (value.back() == U'x' || value.back() == U'X');
  if (relative) value.remove_suffix(1);
  std::string ascii;
  for (char32_t c : value) {
    if (c > 0x7F) return;
    ascii.push_back(static_cast<char>(c));
  }
  double v = 0.0;
  auto [ptr, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), v);
  if (ec != std::errc() || ptr != ascii.data() + ascii.size() || !(v > 0.0)) return;
  target = relative ? target * v : v;
}

std::u16string textOf(char32_t c) {
  std::u16string out;
  appendCodePoint(out, c);
  return out;
}

class ShownGlyphReader {
 public:
  ShownGlyphReader(std::u32string_view text, double height) : s_(text) { format_.height = height; }

  std::vector<ShownParagraph> read() {
    paragraphs_.emplace_back();
    while (i_ < s_.size()) {
      const char32_t c = s_[i_];
      if (c == U'\\') {
        readCode();
      } else if (c == U'{') {
        groups_.push_back(format_);
        ++i_;
      } else if (c == U'}') {
        if (!groups_.empty()) {
          format_ = groups_.back();
          groups_.pop_back();
        }
        ++i_;
      } else if (c == U'\n') {
        paragraphs_.emplace_back();
        ++i_;
      } else if (c == U'\r') {
        ++i_;
      } else {
        addCharacter(c, textOf(c));
        ++i_;
      }
    }
    return std::move(paragraphs_);
  }

 private:
  void add(ShownGlyph glyph, MTextGlyph width) {
    glyph.height = format_.height;
    glyph.widthFactor = format_.widthFactor;
    glyph.align = format_.align;
    glyph.underline = format_.underline;
    glyph.overline = format_.overline;
    paragraphs_.back().glyphs.push_back(std::move(glyph));
    paragraphs_.back().widths.push_back(width);
  }

  // A character that advances as `c` does and shows `shown`.
  void addCharacter(char32_t c, std::u16string shown, bool breakable = true) {
    MTextGlyph width;
    width.width = advanceOf(c) * format_.height * format_.widthFactor;
    width.space = (c == U' ' || c == U'\t') && breakable;
    width.fullWidth = isFullWidth(c);
    ShownGlyph glyph;
    glyph.text = std::move(shown);
    add(std::move(glyph), width);
  }

  // The argument of a code that runs to the next ';' (the ';' is consumed).
  std::u32string_view argumentToSemicolon() {
    std::size_t end = s_.find(U';', i_);
    if (end == std::u32string::npos) end = s_.size();
    std::u32string_view arg(s_.data() + i_, end - i_);
    i_ = std::min(end + 1, s_.size());
    return arg;
  }

  void readCode() {
    if (i_ + 1 >= s_.size()) {  // a trailing backslash is text
      addCharacter(U'\\', u"\\");
      ++i_;
      return;
    }
    const char32_t code = s_[i_ + 1];
    i_ += 2;
    switch (code) {
      case U'P':
      case U'N':
        paragraphs_.emplace_back();
        break;
      case U'\\':
      case U'{':
      case U'}':
        addCharacter(code, textOf(code));
        break;
      case U'~':
        addCharacter(U' ', u" ", false);
        break;
      case U'H':
        applyScale(argumentToSemicolon(), format_.height);
        break;
      case U'W':
        applyScale(argumentToSemicolon(), format_.widthFactor);
        break;
      case U'A':
        readAlign(argumentToSemicolon());
        break;
      case U'C':
      case U'c':
      case U'F':
      case U'f':
      case U'Q':
      case U'T':
      case U'p':
        argumentToSemicolon();
        break;
      case U'L':
      case U'l':
        format_.underline = code == U'L';
        break;
      case U'O':
      case U'o':
        format_.overline = code == U'O';
        break;
      case U'K':
      case U'k':
        break;
      case U'S':
        readStack(argumentToSemicolon());
        break;
      case U'U':
        readUnicode();
        break;
      case U'M':
        readMultiByte();
        break;
      default:  // not a code: the backslash is text, the next character is read as usual
        i_ -= 1;
        addCharacter(U'\\', u"\\");
        break;
    }
  }

  void readAlign(std::u32string_view value) {
    if (value == U"0") format_.align = RunAlign::Baseline;
    if (value == U"1") format_.align = RunAlign::Centre;
    if (value == U"2") format_.align = RunAlign::Top;
  }

  // A stack: the parts split at the first ^, / or #; a backslash takes the next character as
  // it is. As wide as the wider part at the stack's share of the height.
  void readStack(std::u32string_view body) {
    ShownStack stack;
    std::u16string* part = &stack.upper;
    double widths[2] = {0.0, 0.0};
    const double unit = format_.height * kStackHeightFactor * format_.widthFactor;
    for (std::size_t k = 0; k < body.size(); ++k) {
      char32_t c = body[k];
      if (c == U'\\' && k + 1 < body.size()) {
        c = body[++k];
      } else if (part == &stack.upper && (c == U'^' || c == U'/' || c == U'#')) {
        stack.kind = static_cast<char16_t>(c);
        part = &stack.lower;
        continue;
      }
      appendCodePoint(*part, c);
      widths[part == &stack.lower ? 1 : 0] += advanceOf(c) * unit;
    }
    MTextGlyph width;
    width.width = std::max(widths[0], widths[1]);
    ShownGlyph glyph;
    glyph.stack = std::move(stack);
    add(std::move(glyph), width);
  }

  // \U+XXXX: the character of that code.
  void readUnicode() {
    if (i_ + 5 <= s_.size() && s_[i_] == U'+' &&
        std::all_of(s_.begin() + static_cast<std::ptrdiff_t>(i_ + 1),
                    s_.begin() + static_cast<std::ptrdiff_t>(i_ + 5), isHexDigit)) {
      char32_t c = 0;
      for (std::size_t k = i_ + 1; k < i_ + 5; ++k)
        c = c * 16 + static_cast<char32_t>(hexDigitValue(s_[k]));
      addCharacter(c, textOf(c));
      i_ += 5;
    } else {
      i_ -= 1;
      addCharacter(U'\\', u"\\");
    }
  }

  // \M+nXXXX: a double-byte character of code page n, as wide as a CJK character; a TEXT
  // string holds the code as it is.
  void readMultiByte() {
    if (i_ + 6 <= s_.size() && s_[i_] == U'+' &&
        std::all_of(s_.begin() + static_cast<std::ptrdiff_t>(i_ + 1),
                    s_.begin() + static_cast<std::ptrdiff_t>(i_ + 6), isHexDigit)) {
      std::u16string code = u"\\M";
      for (std::size_t k = i_; k < i_ + 6; ++k) code.push_back(static_cast<char16_t>(s_[k]));
      addCharacter(U'\u3000', std::move(code));
      i_ += 6;
    } else {
      i_ -= 1;
      addCharacter(U'\\', u"\\");
    }
  }

  std::u32string_view s_;
  std::size_t i_ = 0;
  Format format_;
  std::vector<Format> groups_;
  std::vector<ShownParagraph> paragraphs_;
};

}  // namespace

std::vector<ShownParagraph> readShownGlyphs(std::u16string_view contents, double height) {
  const std::u32string characters = codePoints(contents);
  return ShownGlyphReader(characters, height).read();
}

}  // namespace gw::cad::file
