/*
 * Splits MTEXT contents and single-line TEXT strings into runs of characters that share one
 * RunFormat. readMText drives MTextReader over the tokens of the MTEXT tokenizer. Text joins the
 * last run of the current paragraph. Braces push and pop the format on a stack. Property codes
 * change height, width, tracking, slant, alignment, colour and font. Stacks become runs of their
 * own. readTextLine handles the simpler TEXT string, where toggles flip underline, overline and
 * strike.
 */
#include "programs/cad/core/text_runs.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "codecs/mtext/mtext_tokens.h"
#include "codecs/mtext/text_string_tokens.h"

namespace gw::programs::cad {

namespace {

// Any code unit above ASCII fails. One leading '+' is dropped, and the rest must parse completely,
// so an empty text fails. Infinities are not filtered here.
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
  // Zero, negative and unparsable values leave the target as it was. Examples: height 2.5 with
  // \H1.5x gives 3.75, and \H4 gives 4. A product that overflows to infinity is dropped.
  if (!v || !(*v > 0.0)) return;
  const double result = relative ? target * *v : *v;
  if (std::isfinite(result)) target = result;
}

// Appends characters to the last run when it has the same format, else starts a run.
void append(std::vector<TextRun>& runs, const RunFormat& format, std::u16string_view text) {
  if (text.empty()) return;
  // Stack runs are never extended, so text after a fraction starts a new run even in the same
  // format.
  if (!runs.empty() && !runs.back().stack && runs.back().format == format) {
    runs.back().text.append(text);
    return;
  }
  runs.push_back({format, std::u16string(text), std::nullopt});
}

class MTextReader {
 public:
  MTextReader(std::u16string_view text, const RunFormat& base) : tokens_(text), format_(base) {}

  std::vector<Paragraph> read() {
    // One empty paragraph is created first, so add, newParagraph and readParagraph always have a
    // back(), and the result has at least one paragraph even for empty contents.
    paragraphs_.emplace_back();
    for (mtext::Token token; tokens_.next(token);) {
      switch (token.kind) {
        case mtext::TokenKind::Text:
          add(token.text);
          break;
        case mtext::TokenKind::LineBreak:
        case mtext::TokenKind::ColumnBreak:  // a column break reads as a paragraph's end
          newParagraph();
          break;
        case mtext::TokenKind::GroupOpen:
          groups_.push_back(format_);
          break;
        case mtext::TokenKind::GroupClose:
          // An unmatched closing brace is ignored rather than popping an empty stack.
          if (!groups_.empty()) {
            format_ = groups_.back();
            groups_.pop_back();
          }
          break;
        case mtext::TokenKind::Property:
          readProperty(token.code, token.text);
          break;
        case mtext::TokenKind::Toggle:
          readToggle(token.code);
          break;
        case mtext::TokenKind::Stack:
          readStack(token);
          break;
      }
    }
    return std::move(paragraphs_);
  }

 private:
  void add(std::u16string_view text) { append(paragraphs_.back().runs, format_, text); }

  void newParagraph() {
    // A new paragraph keeps the previous one's alignment, so one \pqc; applies until another
    // alignment is given.
    ParagraphAlign align = paragraphs_.back().align;
    paragraphs_.emplace_back();
    paragraphs_.back().align = align;
  }

  void readProperty(char16_t code, std::u16string_view arg) {
    switch (code) {
      case u'H':
        applyScale(arg, format_.height);
        break;
      case u'W':
        applyScale(arg, format_.widthFactor);
        break;
      case u'T':
        applyScale(arg, format_.tracking);
        break;
      case u'Q':
        // numberOf lets infinities through, so \Q needs its own finiteness check; the angle itself
        // has no range.
        if (std::optional<double> v = numberOf(arg); v && std::isfinite(*v))
          format_.obliqueDegrees = *v;
        break;
      case u'A':
        gw::cad::readRunAlign(arg, format_.align);
        break;
      case u'C':
        readColourIndex(arg);
        break;
      case u'c':
        readTrueColour(arg);
        break;
      case u'f':
        readFamily(arg);
        break;
      case u'F':
        readFontFile(arg);
        break;
      case u'p':
        readParagraph(arg);
        break;
      // Any other property code is read and ignored.
      default:
        break;
    }
  }

  void readToggle(char16_t code) {
    switch (code) {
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
      default:
        break;
    }
  }

  void readColourIndex(std::u16string_view arg) {
    std::optional<double> v = numberOf(arg);
    // The value is truncated toward zero, so \C1.9 gives index 1. Only 0 through 256 is accepted.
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
    // \c takes the 24-bit colour as a decimal number, truncated. Example: 16711680 is 0xFF0000.
    if (!v || *v < 0 || *v > 0xFFFFFF) return;
    format_.colour = RunColour{false, 0, static_cast<std::uint32_t>(*v)};
  }

  // \fArial|b1|i0|c0|p34; : the family, then bold and italic flags.
  void readFamily(std::u16string_view arg) {
    // Setting a family clears any \F font file and resets bold and italic, so only the flags
    // present in this code turn them on. Example: "Sans|b1|i0" gives family Sans, bold, not
    // italic.
    std::size_t bar = arg.find(u'|');
    format_.family = std::u16string(arg.substr(0, bar));
    format_.fontFile.clear();
    format_.bold = false;
    format_.italic = false;
    while (bar != std::u16string_view::npos) {
      const std::size_t next = arg.find(u'|', bar + 1);
      std::u16string_view item = arg.substr(
          bar + 1, next == std::u16string_view::npos ? std::u16string_view::npos : next - bar - 1);
      // Items other than b1 and i1, such as c0, p34, b0 or i0, are skipped.
      if (item == u"b1") format_.bold = true;
      if (item == u"i1") format_.italic = true;
      bar = next;
    }
  }

  void readFontFile(std::u16string_view arg) {
    // Anything after the first '|' is dropped, and the family is cleared, so the file alone
    // decides the face.
    format_.fontFile = std::u16string(arg.substr(0, arg.find(u'|')));
    format_.family.clear();
    format_.bold = false;
    format_.italic = false;
  }

  // Paragraph properties: only the alignment (q followed by l, c, r, j or d) is shown.
  void readParagraph(std::u16string_view arg) {
    // Every 'q' with a following character is checked, so the last recognised letter wins. It sets
    // the paragraph current when the \p code appears.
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

  // A stack without a separator is plain text.
  void readStack(const mtext::Token& token) {
    if (token.code == 0) {
      add(token.text);
      return;
    }
    // '^' gives a tolerance, '/' a fraction, and any other separator a diagonal stack.
    Stack stack{std::u16string(token.text), std::u16string(token.lower),
                token.code == u'^'   ? StackKind::Tolerance
                : token.code == u'/' ? StackKind::Fraction
                                     : StackKind::Diagonal};
    // A stack run has empty text and is pushed even when the previous run has the same format.
    paragraphs_.back().runs.push_back({format_, {}, std::move(stack)});
  }

  mtext::MTextTokenizer tokens_;
  RunFormat format_;
  std::vector<RunFormat> groups_;
  std::vector<Paragraph> paragraphs_;
};

}  // namespace

std::vector<Paragraph> readMText(std::u16string_view contents, const RunFormat& base) {
  return MTextReader(contents, base).read();
}

// Toggles flip rather than set, so two u toggles around a word underline only that word. Toggle
// codes other than u, o and k are dropped, and every other token's text is appended.
std::vector<TextRun> readTextLine(std::u16string_view contents, const RunFormat& base) {
  std::vector<TextRun> runs;
  RunFormat format = base;
  mtext::TextStringTokenizer tokens(contents);
  for (mtext::Token token; tokens.next(token);) {
    if (token.kind != mtext::TokenKind::Toggle) {
      append(runs, format, token.text);
      continue;
    }
    if (token.code == u'u') format.underline = !format.underline;
    if (token.code == u'o') format.overline = !format.overline;
    if (token.code == u'k') format.strike = !format.strike;
  }
  return runs;
}

}  // namespace gw::programs::cad
