#include "programs/cad/core/text_runs.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/codepage936.h"
#include "platform/text.h"

namespace gw::cadview {

namespace {

constexpr char16_t kNoBreakSpace = u'\u00A0';
constexpr std::u16string_view kDegree = u"\u00B0";
constexpr std::u16string_view kPlusMinus = u"\u00B1";
constexpr std::u16string_view kDiameter = u"\u2300";

bool isHexDigit(char16_t c) {
  return hexDigitValue(c) >= 0;
}

std::optional<double> numberOf(std::u16string_view text) {
  std::string ascii;
  for (char16_t c : text) {
    if (c > 0x7F) return std::nullopt;
    ascii.push_back(static_cast<char>(c));
  }
  // from_chars takes no leading '+'.
  std::size_t start = !ascii.empty() && ascii[0] == '+' ? 1 : 0;
  double v = 0.0;
  auto [end, ec] = std::from_chars(ascii.data() + start, ascii.data() + ascii.size(), v);
  if (ec != std::errc() || end != ascii.data() + ascii.size()) return std::nullopt;
  return v;
}

// \H, \W, \T values: absolute, or times the current value when they end in 'x'.
void applyScale(std::u16string_view value, double& target) {
  const bool relative = !value.empty() && (value.back() == u'x' || value.back() == u'X');
  if (relative) value.remove_suffix(1);
  std::optional<double> v = numberOf(value);
  if (!v || !(*v > 0.0)) return;
  const double result = relative ? target * *v : *v;
  if (std::isfinite(result)) target = result;
}

// The character a %% code stands for in both TEXT and MTEXT; nothing for others.
std::optional<std::u16string_view> specialCharacter(char16_t letter) {
  switch (letter) {
    case u'd':
    case u'D':
      return kDegree;
    case u'p':
    case u'P':
      return kPlusMinus;
    case u'c':
    case u'C':
      return kDiameter;
    case u'%':
      return std::u16string_view(u"%");
    default:
      return std::nullopt;
  }
}

// Appends characters to the last run when it has the same format, else starts a run.
void append(std::vector<TextRun>& runs, const RunFormat& format, std::u16string_view text) {
  if (text.empty()) return;
  if (!runs.empty() && !runs.back().stack && runs.back().format == format) {
    runs.back().text.append(text);
    return;
  }
  runs.push_back({format, std::u16string(text), std::nullopt});
}

class MTextReader {
 public:
  MTextReader(std::u16string_view text, const RunFormat& base) : s_(text), format_(base) {}

  std::vector<Paragraph> read() {
    paragraphs_.emplace_back();
    while (i_ < s_.size()) {
      const char16_t c = s_[i_];
      if (c == u'\\') {
        readCode();
      } else if (c == u'{') {
        groups_.push_back(format_);
        ++i_;
      } else if (c == u'}') {
        if (!groups_.empty()) {
          format_ = groups_.back();
          groups_.pop_back();
        }
        ++i_;
      } else if (c == u'\n') {
        newParagraph();
        ++i_;
      } else if (c == u'\r') {
        ++i_;
      } else if (c == u'%' && i_ + 2 < s_.size() && s_[i_ + 1] == u'%' &&
                 specialCharacter(s_[i_ + 2])) {
        add(*specialCharacter(s_[i_ + 2]));
        i_ += 3;
      } else {
        add(s_.substr(i_, 1));
        ++i_;
      }
    }
    return std::move(paragraphs_);
  }

 private:
  void add(std::u16string_view text) { append(paragraphs_.back().runs, format_, text); }

  void newParagraph() {
    ParagraphAlign align = paragraphs_.back().align;
    paragraphs_.emplace_back();
    paragraphs_.back().align = align;
  }

  // The argument of a code that runs to the next ';' (the ';' is consumed).
  std::u16string_view argument() {
    std::size_t end = s_.find(u';', i_);
    if (end == std::u16string_view::npos) end = s_.size();
    std::u16string_view arg = s_.substr(i_, end - i_);
    i_ = end < s_.size() ? end + 1 : end;
    return arg;
  }

  void readCode() {
    if (i_ + 1 >= s_.size()) {  // a trailing backslash is text
      add(u"\\");
      ++i_;
      return;
    }
    const char16_t code = s_[i_ + 1];
    i_ += 2;
    switch (code) {
      case u'P':
      case u'N':
        newParagraph();
        break;
      case u'\\':
      case u'{':
      case u'}':
        add(std::u16string_view(&code, 1));
        break;
      case u'~':
        add(std::u16string_view(&kNoBreakSpace, 1));
        break;
      case u'H':
        applyScale(argument(), format_.height);
        break;
      case u'W':
        applyScale(argument(), format_.widthFactor);
        break;
      case u'T':
        applyScale(argument(), format_.tracking);
        break;
      case u'Q':
        if (std::optional<double> v = numberOf(argument()); v && std::isfinite(*v))
          format_.obliqueDegrees = *v;
        break;
      case u'A':
        readAlign(argument());
        break;
      case u'C':
        readColourIndex(argument());
        break;
      case u'c':
        readTrueColour(argument());
        break;
      case u'f':
        readFamily(argument());
        break;
      case u'F':
        readFontFile(argument());
        break;
      case u'p':
        readParagraph(argument());
        break;
      case u'L':
        format_.underline = true;
        break;
      case u'l':
        format_.underline = false;
        break;
      case u'O':
        format_.overline = true;
        break;
      case u'o':
        format_.overline = false;
        break;
      case u'K':
        format_.strike = true;
        break;
      case u'k':
        format_.strike = false;
        break;
      case u'S':
        readStack();
        break;
      case u'U':
        readUnicode();
        break;
      case u'M':
        readMultiByte();
        break;
      default:  // no code: the backslash is text, the next character is read as usual
        i_ -= 1;
        add(u"\\");
        break;
    }
  }

  void readAlign(std::u16string_view arg) {
    if (arg == u"0") format_.align = RunAlign::Baseline;
    if (arg == u"1") format_.align = RunAlign::Centre;
    if (arg == u"2") format_.align = RunAlign::Top;
  }

  void readColourIndex(std::u16string_view arg) {
    std::optional<double> v = numberOf(arg);
    if (!v || *v < 0 || *v > 256) return;
    const auto index = static_cast<std::int32_t>(*v);
    // 256 (by layer) and 0 (by block) go back to the entity's colour.
    if (index == 0 || index == 256)
      format_.colour.reset();
    else
      format_.colour = RunColour{true, index, 0};
  }

  void readTrueColour(std::u16string_view arg) {
    std::optional<double> v = numberOf(arg);
    if (!v || *v < 0 || *v > 0xFFFFFF) return;
    format_.colour = RunColour{false, 0, static_cast<std::uint32_t>(*v)};
  }

  // \fArial|b1|i0|c0|p34; : the family, then bold and italic flags.
  void readFamily(std::u16string_view arg) {
    std::size_t bar = arg.find(u'|');
    format_.family = std::u16string(arg.substr(0, bar));
    format_.fontFile.clear();
    format_.bold = false;
    format_.italic = false;
    while (bar != std::u16string_view::npos) {
      const std::size_t next = arg.find(u'|', bar + 1);
      std::u16string_view item = arg.substr(
          bar + 1, next == std::u16string_view::npos ? std::u16string_view::npos : next - bar - 1);
      if (item == u"b1") format_.bold = true;
      if (item == u"i1") format_.italic = true;
      bar = next;
    }
  }

  void readFontFile(std::u16string_view arg) {
    format_.fontFile = std::u16string(arg.substr(0, arg.find(u'|')));
    format_.family.clear();
    format_.bold = false;
    format_.italic = false;
  }

  // Paragraph properties: only the alignment (q followed by l, c, r, j or d) is shown.
  void readParagraph(std::u16string_view arg) {
    for (std::size_t k = 0; k + 1 < arg.size(); ++k) {
      if (arg[k] != u'q') continue;
      ParagraphAlign& align = paragraphs_.back().align;
      switch (arg[k + 1]) {
        case u'l':
          align = ParagraphAlign::Left;
          break;
        case u'c':
          align = ParagraphAlign::Centre;
          break;
        case u'r':
          align = ParagraphAlign::Right;
          break;
        case u'j':
          align = ParagraphAlign::Justified;
          break;
        case u'd':
          align = ParagraphAlign::Distributed;
          break;
        default:
          break;
      }
    }
  }

  // \Sa^b; : the parts end at the first ';' that is not escaped; \^ \/ \# \; \\ are their
  // characters. A stack without a separator is plain text.
  void readStack() {
    Stack stack;
    std::u16string* part = &stack.upper;
    bool split = false;
    while (i_ < s_.size() && s_[i_] != u';') {
      char16_t c = s_[i_++];
      if (c == u'\\' && i_ < s_.size()) {
        part->push_back(s_[i_++]);
        continue;
      }
      if (!split && (c == u'^' || c == u'/' || c == u'#')) {
        split = true;
        stack.kind = c == u'^'   ? StackKind::Tolerance
                     : c == u'/' ? StackKind::Fraction
                                 : StackKind::Diagonal;
        part = &stack.lower;
        continue;
      }
      part->push_back(c);
    }
    if (i_ < s_.size()) ++i_;  // the ';'
    if (!split) {
      add(stack.upper);
      return;
    }
    paragraphs_.back().runs.push_back({format_, {}, std::move(stack)});
  }

  // \U+XXXX: the character of that code (a surrogate pair above U+FFFF).
  void readUnicode() {
    if (i_ + 5 > s_.size() || s_[i_] != u'+') {
      i_ -= 1;
      add(u"\\");
      return;
    }
    std::size_t digits = 0;
    while (digits < 6 && i_ + 1 + digits < s_.size() && isHexDigit(s_[i_ + 1 + digits])) ++digits;
    if (digits < 4) {
      i_ -= 1;
      add(u"\\");
      return;
    }
    std::string hex(s_.begin() + static_cast<std::ptrdiff_t>(i_ + 1),
                    s_.begin() + static_cast<std::ptrdiff_t>(i_ + 1 + digits));
    const auto code = static_cast<char32_t>(std::stoul(hex, nullptr, 16));
    i_ += 1 + digits;
    std::u16string text;
    if (code > 0x10FFFF) {
      text = u"?";
    } else {
      appendCodePoint(text, code);
    }
    add(text);
  }

  // \M+nXXXX: two bytes of code page n; only 5 (code page 936) is known, others show "?".
  void readMultiByte() {
    if (i_ + 6 > s_.size() || s_[i_] != u'+') {
      i_ -= 1;
      add(u"\\");
      return;
    }
    for (std::size_t k = 1; k < 6; ++k) {
      if (!isHexDigit(s_[i_ + k])) {
        i_ -= 1;
        add(u"\\");
        return;
      }
    }
    const char16_t page = s_[i_ + 1];
    std::string hex(s_.begin() + static_cast<std::ptrdiff_t>(i_ + 2),
                    s_.begin() + static_cast<std::ptrdiff_t>(i_ + 6));
    const auto pair = static_cast<unsigned>(std::stoul(hex, nullptr, 16));
    i_ += 6;
    if (page != u'5') {
      add(u"?");
      return;
    }
    const char bytes[2] = {static_cast<char>(pair >> 8), static_cast<char>(pair & 0xFF)};
    add(fromCp936(std::string_view(bytes, 2)));
  }

  std::u16string_view s_;
  std::size_t i_ = 0;
  RunFormat format_;
  std::vector<RunFormat> groups_;
  std::vector<Paragraph> paragraphs_;
};

}  // namespace

std::vector<Paragraph> readMText(std::u16string_view contents, const RunFormat& base) {
  return MTextReader(contents, base).read();
}

std::vector<TextRun> readTextLine(std::u16string_view contents, const RunFormat& base) {
  std::vector<TextRun> runs;
  RunFormat format = base;
  std::size_t i = 0;
  while (i < contents.size()) {
    if (contents[i] == u'%' && i + 2 < contents.size() && contents[i + 1] == u'%') {
      const char16_t letter = contents[i + 2];
      if (letter == u'u' || letter == u'U') {
        format.underline = !format.underline;
        i += 3;
        continue;
      }
      if (letter == u'o' || letter == u'O') {
        format.overline = !format.overline;
        i += 3;
        continue;
      }
      if (letter == u'k' || letter == u'K') {
        format.strike = !format.strike;
        i += 3;
        continue;
      }
      if (std::optional<std::u16string_view> special = specialCharacter(letter)) {
        append(runs, format, *special);
        i += 3;
        continue;
      }
      // %%nnn: a character by its decimal code.
      std::size_t digits = 0;
      unsigned code = 0;
      while (digits < 3 && i + 2 + digits < contents.size() && contents[i + 2 + digits] >= u'0' &&
             contents[i + 2 + digits] <= u'9') {
        code = code * 10 + static_cast<unsigned>(contents[i + 2 + digits] - u'0');
        ++digits;
      }
      if (digits == 3) {
        const char16_t c = static_cast<char16_t>(code);
        append(runs, format, std::u16string_view(&c, 1));
        i += 5;
        continue;
      }
    }
    append(runs, format, contents.substr(i, 1));
    ++i;
  }
  return runs;
}

}  // namespace gw::cadview
