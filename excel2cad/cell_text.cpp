#include "excel2cad/cell_text.h"

#include <vector>

#include "excel2cad/character_runs.h"
#include "platform/automation.h"
#include "platform/excel_constants.h"

namespace gw::excel2cad {

namespace {

// How each kind of run is wrapped.
struct RunCodes {
  std::u16string_view open;
  std::u16string_view close;
  bool stack;  // a stack (\S...;) reads its separators and its end as codes too
};

RunCodes codesOf(TRunKind kind) {
  switch (kind) {
    case TRunKind::Superscript:
      return {kSuperscriptOpen, kSuperscriptClose, true};
    case TRunKind::Subscript:
      return {kSubscriptOpen, kSubscriptClose, true};
    default:
      return {kUnderlineOpen, kUnderlineClose, false};
  }
}

bool isLineBreak(char16_t c) {
  return c == u'\n' || c == u'\r';
}

// Characters that MTEXT reads as codes, written as literals. A stack (\S...;) also reads its
// separators and its end as codes.
void appendLiteral(std::u16string& out, std::u16string_view text, bool inStack) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == u'\r' || c == u'\n') {
      if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      out += u"\\P";
      continue;
    }
    const bool code = c == u'\\' || c == u'{' || c == u'}' ||
                      (inStack && (c == u'^' || c == u'/' || c == u'#' || c == u';'));
    if (code) out += u'\\';
    out += c;
  }
}

}  // namespace

std::u16string MTextLiteral(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  appendLiteral(out, text, false);
  return out;
}

std::optional<std::u16string> EncodeCellText(const Variant& cell, TRunFormats formats,
                                             const TKnownCharacters& known) {
  std::optional<TCellCharacters> read = ReadCharacterRuns(cell, formats, known);
  if (!read) return std::nullopt;
  const std::u16string& text = read->Text;
  std::vector<TRunKind>& kinds = read->Kinds;
  bool found = false;
  for (std::size_t k = 0; k < text.size(); ++k) {
    // A line break ends a line of the text, never a stack or an underline.
    if (isLineBreak(text[k])) kinds[k] = TRunKind::None;
    found = found || kinds[k] != TRunKind::None;
  }
  if (!found) return std::nullopt;

  // Blanks at either end are trimmed, as the displayed text is.
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && text[begin] <= u' ') ++begin;
  while (end > begin && text[end - 1] <= u' ') --end;

  std::u16string encoded;
  for (std::size_t k = begin; k < end;) {
    const TRunKind kind = kinds[k];
    if (kind == TRunKind::None) {
      appendLiteral(encoded, std::u16string_view(text).substr(k, 1), false);
      ++k;
      continue;
    }
    const RunCodes codes = codesOf(kind);
    encoded += codes.open;
    std::size_t from = k;
    while (k < end && kinds[k] == kind) ++k;
    appendLiteral(encoded, std::u16string_view(text).substr(from, k - from), codes.stack);
    encoded += codes.close;
  }
  return encoded;
}

std::u16string TrimCellText(std::u16string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && text[begin] <= u' ') ++begin;
  while (end > begin && text[end - 1] <= u' ') --end;
  return std::u16string(text.substr(begin, end - begin));
}

}  // namespace gw::excel2cad
