#include "standins/cad/mtext_glyphs.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "platform/text.h"
#include "standins/cad/glyph_advance.h"

namespace gw::cad {

namespace {

struct Format {
  double height;
  double widthFactor = 1.0;
};

bool isHexDigit(char32_t c) {
  return hexDigitValue(c) >= 0;
}

// The value of a \H or \W code: absolute, or relative when it ends in 'x'.
void applyScale(std::u32string_view value, double& target) {
  bool relative = !value.empty() && (value.back() == U'x' || value.back() == U'X');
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

class GlyphReader {
 public:
  GlyphReader(std::u32string_view text, double height, std::vector<MTextParagraph>& paragraphs)
      : s_(text), paragraphs_(paragraphs) {
    format_.height = height;
  }

  void read() {
    newParagraph();
    paragraphs_.front().reserve(s_.size());  // most texts are one paragraph, at most a glyph each
    while (i_ < s_.size()) {
      char32_t c = s_[i_];
      if (c == U'\\')
        readCode();
      else if (c == U'{') {
        groups_.push_back(format_);
        ++i_;
      } else if (c == U'}') {
        if (!groups_.empty()) {
          format_ = groups_.back();
          groups_.pop_back();
        }
        ++i_;
      } else if (c == U'\n') {
        newParagraph();
        ++i_;
      } else if (c == U'\r') {
        ++i_;
      } else {
        addCharacter(c);
        ++i_;
      }
    }
    paragraphs_.resize(count_);
  }

 private:
  void addCharacter(char32_t c, bool breakable = true) {
    bool space = c == U' ' || c == U'\t';
    MTextGlyph g;
    g.width = advanceOf(c) * format_.height * format_.widthFactor;
    g.space = space && breakable;
    g.fullWidth = isFullWidth(c);
    paragraphs_[count_ - 1].push_back(g);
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
      addCharacter(U'\\');
      ++i_;
      return;
    }
    char32_t code = s_[i_ + 1];
    i_ += 2;
    switch (code) {
      case U'P':
      case U'N':
        newParagraph();
        break;
      case U'\\':
      case U'{':
      case U'}':
        addCharacter(code);
        break;
      case U'~':
        addCharacter(U' ', false);
        break;
      case U'H':
        applyScale(argumentToSemicolon(), format_.height);
        break;
      case U'W':
        applyScale(argumentToSemicolon(), format_.widthFactor);
        break;
      case U'A':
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
      case U'O':
      case U'o':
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
        addCharacter(U'\\');
        break;
    }
  }

  void readStack(std::u32string_view body) {
    double parts[2] = {0.0, 0.0};
    int part = 0;
    double unit = format_.height * kStackHeightFactor * format_.widthFactor;
    for (std::size_t k = 0; k < body.size(); ++k) {
      char32_t c = body[k];
      if (c == U'\\' && k + 1 < body.size())
        c = body[++k];
      else if (part == 0 && (c == U'^' || c == U'/' || c == U'#')) {
        part = 1;
        continue;
      }
      parts[part] += advanceOf(c) * unit;
    }
    MTextGlyph g;
    g.width = std::max(parts[0], parts[1]);
    paragraphs_[count_ - 1].push_back(g);
  }

  // \U+XXXX: the character of that code.
  void readUnicode() {
    if (i_ + 5 <= s_.size() && s_[i_] == U'+' &&
        std::all_of(s_.begin() + static_cast<std::ptrdiff_t>(i_ + 1),
                    s_.begin() + static_cast<std::ptrdiff_t>(i_ + 5), isHexDigit)) {
      std::string hex(s_.begin() + static_cast<std::ptrdiff_t>(i_ + 1),
                      s_.begin() + static_cast<std::ptrdiff_t>(i_ + 5));
      addCharacter(static_cast<char32_t>(std::stoul(hex, nullptr, 16)));
      i_ += 5;
    } else {
      i_ -= 1;
      addCharacter(U'\\');
    }
  }

  // \M+nXXXX: a double-byte character of code page n; it is as wide as a CJK character.
  void readMultiByte() {
    if (i_ + 6 <= s_.size() && s_[i_] == U'+' &&
        std::all_of(s_.begin() + static_cast<std::ptrdiff_t>(i_ + 1),
                    s_.begin() + static_cast<std::ptrdiff_t>(i_ + 6), isHexDigit)) {
      addCharacter(U'\u3000');
      i_ += 6;
    } else {
      i_ -= 1;
      addCharacter(U'\\');
    }
  }

  // The next paragraph, in a vector of an earlier text where there is one.
  void newParagraph() {
    if (count_ < paragraphs_.size())
      paragraphs_[count_].clear();
    else
      paragraphs_.emplace_back();
    ++count_;
  }

  std::u32string_view s_;
  std::size_t i_ = 0;
  Format format_{};
  std::vector<Format> groups_;
  std::vector<MTextParagraph>& paragraphs_;
  std::size_t count_ = 0;  // paragraphs read so far
};

}  // namespace

std::vector<MTextParagraph> readMTextGlyphs(std::u16string_view contents, double height) {
  std::vector<MTextParagraph> paragraphs;
  readMTextGlyphs(codePoints(contents), height, paragraphs);
  return paragraphs;
}

void readMTextGlyphs(std::u32string_view characters, double height,
                     std::vector<MTextParagraph>& paragraphs) {
  GlyphReader(characters, height, paragraphs).read();
}

}  // namespace gw::cad
